// The record through which one frame enters the voice decoder as bits and leaves it as sound.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

struct ImbeFrameIo {
    static constexpr size_t kCodedBits = 144;
    static constexpr size_t kInformationBits = 88;

    // Samples at 8 kHz. A frame lasts 20 ms; other lengths stretch or squeeze it at the same pitch.
    static constexpr int16_t kNominalLength = 160;
    static constexpr int16_t kMinLength = 132;
    static constexpr int16_t kMaxLength = 240;

    // Flags of `status`.
    static constexpr int16_t kRepeat = 0x04;     // too many errors in this frame
    static constexpr int16_t kMute = 0x08;       // too many errors of late
    static constexpr int16_t kConcealed = 0x20;  // `pcm` repeats the last frame, or is silent

    std::array<int16_t, kMaxLength> pcm{};
    // In: the coded bits as received, each a value of softWidth bits from a sure 0 to a sure 1.
    // Out: the information bits u0..u7 at the front, most significant first.
    std::array<uint8_t, kCodedBits> bits{};
    int16_t status = 0;
    int16_t frameLength = kNominalLength;
    int16_t softWidth = 1;   // 1 (hard bits) to 8
    int16_t softMetric = 0;  // squared distance of the corrected words from the soft values; 0 for hard bits
    int16_t errorRateQ15 = 0;  // smoothed over about 20 frames
    int16_t totalErrors = 0;   // bits corrected in this frame
};
