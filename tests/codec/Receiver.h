// A real sigdec.dll with a host around it, which plays it calls and listens to what comes back.
#pragma once

#include <gtest/gtest.h>

#include "host/HostedDecoder.h"

class Receiver {
public:
    explicit Receiver(const std::string& pluginFolder);

    ISgDecoder& Decoder() { return hosted_.Decoder(); }
    std::string CodecSerial();

    // Tries until the codec is ready. On a loaded machine the manager can miss its two seconds to start.
    [[nodiscard]] bool OpenCodec(bool managerOnly);

    // Whether the simulated vocoder's trace of every frame is played, in order, and nothing else.
    testing::AssertionResult PlaysPhase2Call(uint32_t voiceSeed);
    bool PlaysPhase1Call();

    // Feeds silence until EventCode::CodecSilent, and answers it as the plug-in does, until the codec is
    // back.
    [[nodiscard]] bool RecoversCodec();

private:
    // Returns the blocks that came back with any sound in them, joined.
    std::vector<float> Play(std::span<const float> signal, DWORD pauseMs);

    HostedDecoder hosted_;
};
