// Numbers as a fraction with a binary exponent: their products and quotients, logarithm, power and root.
#pragma once

#include <cstdint>

#include "imbe/kernel/Scalar.h"

namespace imbe {

// mantissa x 2^(exponent - 15)
struct BlockFloat16 {
    int16_t mantissa = 0;
    int exponent = 0;
};

// mantissa x 2^(exponent - 31)
struct BlockFloat32 {
    int32_t mantissa = 0;
    int exponent = 0;
};

constexpr BlockFloat32 FxNormalized(BlockFloat32 x) {
    const int shift = FxNormalize32(x.mantissa);
    return {x.mantissa, x.exponent - shift};
}

// The 16 most significant bits.
constexpr BlockFloat16 FxNarrow(BlockFloat32 x) {
    x = FxNormalized(x);
    return {FxHigh(x.mantissa), x.exponent};
}

constexpr BlockFloat32 FxMultiply(BlockFloat16 a, BlockFloat16 b) {
    return {FxMult32Sat(a.mantissa, b.mantissa), a.exponent + b.exponent};
}

// The mantissa that x has with another exponent, rounded and saturated.
constexpr int16_t FxMantissaFor(BlockFloat32 x, int exponent) {
    return FxHigh(FxRound32(FxShl32Sat(x.mantissa, x.exponent - exponent)));
}

// The normalised quotient, as precise as the dividend is large. A zero on either side gives {0, 0}.
BlockFloat16 FxDivide(BlockFloat32 dividend, BlockFloat16 divisor);

// log2 of a positive number in Q16, to within 0.002.
int32_t FxLog2(BlockFloat16 x);

// The same in Q(15 - integerBits), saturated.
int16_t FxLog2To16(BlockFloat16 x, int integerBits);

BlockFloat32 FxPow2(int32_t xQ16);

// 2^x for x in Q(15 - integerBits), as the mantissa that goes with `exponent`.
int16_t FxPow2To16(int16_t x, int integerBits, int exponent);

// The root of a number that is not negative. Its mantissa is right to within 0.001.
BlockFloat32 FxSqrt(BlockFloat32 x);

}  // namespace imbe
