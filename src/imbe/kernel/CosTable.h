// One cycle of the cosine in Q15, worked out by the compiler.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <numbers>

#include "imbe/kernel/Scalar.h"

namespace imbe {

inline constexpr int kCosTableBits = 9;
inline constexpr int kCosTableSize = 1 << kCosTableBits;

// No entry is -32768, so a product with one never overflows.
inline constexpr std::array<int16_t, kCosTableSize> FxCosTable = []() consteval {
    std::array<int16_t, kCosTableSize> table{};
    for (int i = 0; i < kCosTableSize; ++i) {
        const double angle = 2 * std::numbers::pi * std::min(i, kCosTableSize - i) / kCosTableSize;
        double cosine = 0;
        double term = 1;
        for (int power = 2; power <= 32; power += 2) {
            cosine += term;
            term *= -angle * angle / (power * (power - 1));
        }
        table[i] = static_cast<int16_t>(std::clamp(FxConstant(cosine, 15), -32767, 32767));
    }
    return table;
}
();

// The angle counts table steps, and may have any size or sign.
constexpr int16_t FxCos(int32_t angle) {
    return FxCosTable[angle & (kCosTableSize - 1)];
}

constexpr int16_t FxSin(int32_t angle) {
    return FxCos(FxSub32Wrap(angle, kCosTableSize / 4));
}

}  // namespace imbe
