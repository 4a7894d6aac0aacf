// From the 144 bits on the air to the 88 of information: undoes the interleaving and the pseudo-random
// modulation, and corrects the four Golay and three Hamming words.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "imbe/ImbeFrameIo.h"

namespace imbe {

inline constexpr size_t kCodeWords = 7;

struct Corrections {
    std::array<int16_t, kCodeWords> perWord{};  // bits changed
    int16_t softMetric = 0;                     // the words' distances, summed with saturation
};

// Leaves u0..u7 at the front of `bits`, one bit to a byte.
Corrections CorrectFrame(std::span<uint8_t, ImbeFrameIo::kCodedBits> bits, int softWidth);

}  // namespace imbe
