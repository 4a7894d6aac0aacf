// What a channel of the vocoder hardware takes and gives: one Phase 2 voice frame in, 20 ms of speech out.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

inline constexpr size_t kVoiceFrameBytes = 9;
inline constexpr size_t kPcmFrameSamples = 160;

// 72 bits, the first in the most significant bit.
using VoiceFrame = std::array<uint8_t, kVoiceFrameBytes>;

// Sampled at 8 kHz.
using PcmBuffer = std::array<int16_t, kPcmFrameSamples>;

// The two ways to tell a channel its rate. The values travel over the manager's pipe.
enum class VocoderMode : uint8_t {
    RateIndex = 1,  // the mode of every freshly opened link
    RateWords = 2,
};
