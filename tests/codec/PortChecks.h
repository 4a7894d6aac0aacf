// Checks that hold for any open port with a simulated vocoder behind it.
#pragma once

#include <gtest/gtest.h>

#include "codec/CodecPort.h"
#include "support/WaitFor.h"
#include "vocoder/SimulatedVocoder.h"

// The bytes that frame the streams turn up inside it.
inline VoiceFrame NumberedFrame(int number) {
    return {static_cast<uint8_t>(number),
            static_cast<uint8_t>(number >> 8),
            0x61,
            0x55,
            0x55,
            0x2F,
            0,
            0xFF,
            0x80};
}

inline std::optional<PcmBuffer> NextPcm(CodecPort& port) {
    PcmBuffer* buffer = nullptr;
    if (!WaitFor([&] { return (buffer = port.PopPcm()) != nullptr; })) {
        return std::nullopt;
    }
    const PcmBuffer samples = *buffer;
    port.ReleasePcm(buffer);
    return samples;
}

// Sends the voice of one superframe after another, and expects each one back in order.
inline testing::AssertionResult CarriesVoice(CodecPort& port, int firstNumber = 0, int superframes = 1) {
    constexpr int kSuperframe = 18;
    for (int first = firstNumber; first < firstNumber + superframes * kSuperframe; first += kSuperframe) {
        for (int number = first; number < first + kSuperframe; ++number) {
            port.QueueVoice(NumberedFrame(number));
        }
        for (int number = first; number < first + kSuperframe; ++number) {
            if (NextPcm(port) != TraceOf(NumberedFrame(number))) {
                return testing::AssertionFailure() << "frame " << number << " is missing or wrong";
            }
        }
    }
    return testing::AssertionSuccess();
}

inline bool AnswersMode(CodecPort& port, VocoderMode mode = VocoderMode::RateIndex) {
    port.SendMode(mode);
    return WaitFor([&] { return port.IsModeAcknowledged(); });
}
