// Scalar fixed-point operators. Those whose names end in "Sat" saturate, as the basic operators of ITU-T
// G.191 do; all others wrap. A number in Qn stands for x / 2^n: 16-bit fractions are Q15 and 32-bit ones Q31
// unless their names say otherwise.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>

namespace imbe {

// A constant in Qn, rounded. Being consteval, it leaves no floating point in the program.
consteval int32_t FxConstant(double value, int fractionBits) {
    const double scaled = value * static_cast<double>(int64_t{1} << fractionBits);
    return static_cast<int32_t>(scaled < 0 ? scaled - 0.5 : scaled + 0.5);
}

constexpr int16_t FxHigh(int32_t x) {
    return static_cast<int16_t>(x >> 16);
}

constexpr int32_t FxFromHigh(int16_t x) {
    return int32_t{x} << 16;
}

constexpr int32_t FxAdd32Wrap(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

constexpr int32_t FxSub32Wrap(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

// Q15 x Q15 as Q31.
constexpr int32_t FxMult32Wrap(int16_t a, int16_t b) {
    return (a * b) << 1;
}

// Shifts left by n, or arithmetically right by -n.
constexpr int32_t FxShl32Wrap(int32_t x, int n) {
    if (n < 0) {
        return x >> std::min(-n, 31);
    }
    return n < 32 ? x << n : 0;
}

constexpr int32_t FxAbs32Sat(int32_t x) {
    return x < 0 ? -std::max(x, -INT32_MAX) : x;
}

constexpr int16_t FxAbs16Sat(int16_t x) {
    return static_cast<int16_t>(std::min<int32_t>(FxAbs32Sat(x), INT16_MAX));
}

// The number of redundant sign bits; 0 for 0.
constexpr int FxNorm32(int32_t x) {
    return x == 0 ? 0 : std::countl_zero(static_cast<uint32_t>(x < 0 ? ~x : x)) - 1;
}

// Shifts the redundant sign bits out, and returns their number.
constexpr int FxNormalize32(int32_t& x) {
    const int shift = FxNorm32(x);
    x <<= shift;
    return shift;
}

// acc + a b, rounded to the high half.
constexpr int32_t FxMacRoundHi(int32_t acc, int16_t a, int16_t b) {
    return FxAdd32Wrap(acc, FxMult32Wrap(a, b) + 0x8000) & ~0xFFFF;
}

constexpr int32_t FxMultRoundHi(int16_t a, int16_t b) {
    return FxMacRoundHi(0, a, b);
}

// The plain integer product.
constexpr int32_t FxMulU16S16(uint16_t a, int16_t b) {
    return a * b;
}

// Q31 x Q15 as Q31.
constexpr int32_t FxMul32x16(int32_t x, int16_t b) {
    return FxAdd32Wrap(FxMult32Wrap(FxHigh(x), b), FxMulU16S16(static_cast<uint16_t>(x), b) >> 15);
}

constexpr int32_t FxMult32Sat(int16_t a, int16_t b) {
    const int32_t product = FxMult32Wrap(a, b);
    return product == INT32_MIN ? INT32_MAX : product;
}

constexpr int32_t FxAdd32Sat(int32_t a, int32_t b) {
    const int32_t sum = FxAdd32Wrap(a, b);
    if (((sum ^ a) & (sum ^ b)) < 0) [[unlikely]] {
        return a < 0 ? INT32_MIN : INT32_MAX;
    }
    return sum;
}

constexpr int32_t FxSub32Sat(int32_t a, int32_t b) {
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{a} - b, INT32_MIN, INT32_MAX));
}

constexpr int32_t FxAddHi16Sat(int32_t acc, int16_t a) {
    return FxAdd32Sat(acc, FxFromHigh(a));
}

constexpr int32_t FxSubHi16Sat(int32_t acc, int16_t a) {
    return FxSub32Sat(acc, FxFromHigh(a));
}

constexpr int32_t FxMac32Sat(int32_t acc, int16_t a, int16_t b) {
    return FxAdd32Sat(acc, FxMult32Sat(a, b));
}

// Rounds to the high half, saturating, and clears the low one.
constexpr int32_t FxRound32(int32_t x) {
    return FxAdd32Sat(x, 0x8000) & ~0xFFFF;
}

constexpr int32_t FxShl32Sat(int32_t x, int n) {
    if (n > 0 && x != 0 && n > FxNorm32(x)) {
        return x < 0 ? INT32_MIN : INT32_MAX;
    }
    return FxShl32Wrap(x, n);
}

// a / b, truncated toward zero but not yet cut to 16 bits. A zero divisor gives 0.
constexpr int32_t FxQuotient(int32_t a, int16_t b) {
    const int32_t magnitude = b == 0 ? 0 : FxAbs32Sat(a) / FxAbs16Sat(b);
    return (a < 0) != (b < 0) ? -magnitude : magnitude;
}

constexpr int16_t FxDivMag(int32_t a, int16_t b) {
    return static_cast<int16_t>(FxQuotient(a, b));
}

// Q31 / Q15 as Q15.
constexpr int16_t FxDivMagHalf(int32_t a, int16_t b) {
    return static_cast<int16_t>(FxQuotient(a, b) / 2);
}

// The fractional part of a number in Q(31 - integerBits), as Q31 with the number's sign.
constexpr int32_t FxFrac(int32_t a, int integerBits) {
    const int32_t fraction = FxShl32Wrap(a < 0 ? FxSub32Wrap(0, a) : a, integerBits) & INT32_MAX;
    return a < 0 ? -fraction : fraction;
}

// A number in Q(31 - integerBits) less its nearest integer, as Q31: a phase wrapped to [-0.5, 0.5) cycles.
constexpr int32_t FxFracRound(int32_t a, int integerBits) {
    return (FxShl32Wrap(a, integerBits) << 1) >> 1;
}

}  // namespace imbe
