// An engine with pretend codec hardware:
//
//     TestEngine engine(44100);
//     engine->OpenCodec(false);
//     engine.Feed(tx::Modulate(...));
//     EXPECT_THAT(engine.Records(), ...);
//     EXPECT_EQ(engine.direct.voice, ...);
#pragma once

#include "p25/DecoderDriver.h"
#include "p25/SgDecoder.h"

// Does at once whatever it is woken for.
class FakeCodecPort final : public CodecPort {
public:
    FakeCodecPort() : CodecPort(200) {}

    using CodecPort::DeliverPcm;
    using CodecPort::SetSerial;

    bool Open() override {
        ++openings;
        if (present) {
            AcknowledgeMode();
        }
        return present;
    }

    void Close() override {}

    void Wake() override {
        ++wakes;
        while (const std::optional<VoiceFrame> frame = TakeVoice()) {
            voice.push_back(*frame);
        }
        if (TakeModeRequest()) {
            ++modeRequests;
            if (present) {
                AcknowledgeMode();
            }
        }
    }

    bool present = true;  // opens, and answers mode requests
    int openings = 0;
    int wakes = 0;
    int modeRequests = 0;
    std::vector<VoiceFrame> voice;
};

// The P25 standard is added; the codec is not yet open.
class TestEngine : public DecoderDriver {
public:
    explicit TestEngine(uint32_t initialRateHz = 48000)
        : TestEngine(initialRateHz, *new FakeCodecPort, *new FakeCodecPort) {}

    // The engine owns both.
    FakeCodecPort& direct;
    FakeCodecPort& manager;

private:
    TestEngine(uint32_t initialRateHz, FakeCodecPort& directPort, FakeCodecPort& managerPort)
        : DecoderDriver(new SgDecoder(std::unique_ptr<CodecPort>(&directPort),
                                      std::unique_ptr<CodecPort>(&managerPort)),
                        initialRateHz),
          direct(directPort),
          manager(managerPort) {}
};
