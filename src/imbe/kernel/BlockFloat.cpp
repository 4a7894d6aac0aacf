/*
 * Computes quotients, logarithms, powers and roots in integer arithmetic. The logarithm and the
 * root normalise the mantissa to at least 0.5 and below 1, evaluate a polynomial there, and deal
 * with the exponent apart. The power splits its argument into a whole and a fractional part
 * instead.
 */
#include "imbe/kernel/BlockFloat.h"

namespace imbe {
namespace {

constexpr int16_t kSqrtHalf = 23170;

}  // namespace

BlockFloat16 FxDivide(BlockFloat32 dividend, BlockFloat16 divisor) {
    if (divisor.mantissa == 0) {
        return {};
    }
    // The quotient of the mantissas has to be a fraction.
    while (FxAbs32Sat(dividend.mantissa) >= FxFromHigh(FxAbs16Sat(divisor.mantissa))) {
        // 0.75 / 0.5 becomes 0.375 / 0.5 = 0.75 with the exponent one higher, which is 1.5.
        dividend = {dividend.mantissa / 2, dividend.exponent + 1};
    }
    const int16_t quotient = FxDivMagHalf(dividend.mantissa, divisor.mantissa);
    if (quotient == 0) {
        return {};
    }
    return FxNarrow({FxFromHigh(quotient), dividend.exponent - divisor.exponent});
}

// Taylor's series to the fifth power about 1 / sqrt(2). The shifts keep every coefficient a fraction.
int32_t FxLog2(BlockFloat16 x) {
    const BlockFloat32 normal = FxNormalized({FxFromHigh(x.mantissa), x.exponent});
    const int16_t t = FxHigh(FxSubHi16Sat(normal.mantissa, kSqrtHalf));
    int32_t acc = FxAddHi16Sat(FxMultRoundHi(26741, t), -23636);
    acc = FxAddHi16Sat(FxMultRoundHi(FxHigh(acc), t), 22285);
    acc = FxAddHi16Sat(FxMultRoundHi(FxHigh(acc), t), -23636);
    acc = FxAddHi16Sat(FxMultRoundHi(FxHigh(acc), t) >> 1, 16714);
    // The slope at the centre, 2.04, is too large for a fraction, so 16714 holds a quarter of it
    // and the shift restores it. The constant is log2 of the centre, -0.5.
    acc = FxAddHi16Sat(FxMultRoundHi(FxHigh(acc), t) << 2, -16384);
    return FxAdd32Wrap(acc >> 15, normal.exponent << 16);
}

int16_t FxLog2To16(BlockFloat16 x, int integerBits) {
    // A Q16 number is a BlockFloat32 mantissa with exponent 15, since 15 - 31 = -16.
    return FxMantissaFor({FxLog2(x), 15}, integerBits);
}

// Taylor's series to the fifth power for half of 2^fraction.
BlockFloat32 FxPow2(int32_t xQ16) {
    const auto fraction = static_cast<int16_t>((xQ16 & 0xFFFF) >> 1);
    int32_t acc = (FxMultRoundHi(22370, fraction) >> 3) + (20171 << 16);
    acc = (FxMultRoundHi(FxHigh(acc), fraction) >> 3) + (29100 << 15);
    acc = (FxMultRoundHi(FxHigh(acc), fraction) >> 2) + (31487 << 15);
    acc = (FxMultRoundHi(FxHigh(acc), fraction) >> 1) + (22713 << 16);
    acc = (FxMultRoundHi(FxHigh(acc), fraction) >> 1) + (16384 << 16);
    // The shift rounds down, so the fraction is not negative even when x is: -0.5 splits into -1
    // and 0.5, giving 0.707 with exponent 0.
    return {acc, (xQ16 >> 16) + 1};
}

int16_t FxPow2To16(int16_t x, int integerBits, int exponent) {
    return FxMantissaFor(FxPow2(FxShl32Sat(FxFromHigh(x), integerBits - 15)), exponent);
}

// A parabola through the root at 0.5, 0.75 and 1.
BlockFloat32 FxSqrt(BlockFloat32 x) {
    if (x.mantissa == 0) {
        // The parabola would give about 0.31 for zero.
        return x;
    }
    const BlockFloat16 normal = FxNarrow(x);
    int32_t acc = FxMacRoundHi(FxFromHigh(29003), -6538, normal.mantissa);
    acc = FxMacRoundHi(FxFromHigh(10303), FxHigh(acc), normal.mantissa);
    if (normal.exponent % 2 != 0) {
        // An odd exponent is made even by halving the mantissa, which scales the root by 0.707: 4
        // is 0.5 x 2^3, and its root comes to 0.5 x 2^2.
        acc = FxMultRoundHi(FxHigh(acc), kSqrtHalf);
    }
    return {acc, (normal.exponent + 1) >> 1};
}

}  // namespace imbe
