#include "imbe/kernel/Vector.h"

#include <algorithm>
#include <numeric>

#include "imbe/kernel/Accumulators.h"

namespace imbe {

int32_t FxVecSum(std::span<const int16_t> x) {
    return std::accumulate(x.begin(), x.end(), int32_t{0}, FxAdd32Wrap);
}

BlockFloat32 FxVecDot(std::span<const int16_t> x, std::span<const int16_t> y) {
    Acc40 sum;
    for (size_t i = 0; i < x.size(); ++i) {
        Acc40Mac(sum, x[i], y[i]);
    }
    const int shift = Acc40Normalize(sum);
    return {Acc40Low(sum), -shift};
}

void FxVecScaleQ15(std::span<int16_t> dst, std::span<const int16_t> src, int16_t gain) {
    FxVecScaleShift(dst, src, {gain, 0}, 0);
}

void FxVecScaleShift(std::span<int16_t> dst, std::span<const int16_t> src, BlockFloat16 gain,
                     int dstExponent) {
    std::ranges::transform(src, dst.begin(), [=](int16_t x) {
        return FxHigh(FxShl32Wrap(FxMult32Wrap(x, gain.mantissa), gain.exponent - dstExponent));
    });
}

void FxVecShift(std::span<int16_t> dst, std::span<const int16_t> src, int n) {
    std::ranges::transform(src, dst.begin(),
                           [=](int16_t x) { return static_cast<int16_t>(FxShl32Wrap(x, n)); });
}

void FxVecShiftDiff(std::span<int16_t> dst, std::span<const int16_t> src, int srcExponent, int dstExponent) {
    FxVecShift(dst, src, srcExponent - dstExponent);
}

void FxVecShiftDiffSat(std::span<int16_t> dst, std::span<const int16_t> src, int srcExponent,
                       int dstExponent) {
    std::ranges::transform(src, dst.begin(), [=](int16_t x) {
        return FxHigh(FxShl32Sat(FxFromHigh(x), srcExponent - dstExponent));
    });
}

void FxVec32To16(std::span<int16_t> dst, int dstExponent, std::span<const int32_t> src, int srcExponent) {
    std::ranges::transform(src, dst.begin(), [=](int32_t x) {
        return FxMantissaFor({x, srcExponent}, dstExponent);
    });
}

int FxVecHeadroom(std::span<const int16_t> x) {
    int16_t largest = 0;
    for (const int16_t value : x) {
        largest = std::max(largest, FxAbs16Sat(value));
    }
    return -FxNorm32(FxFromHigh(largest));
}

int FxVec32Headroom(std::span<const int32_t> x) {
    int32_t usedBits = 0;
    for (const int32_t value : x) {
        usedBits |= FxAbs32Sat(value);
    }
    return -FxNorm32(usedBits);
}

void FxVecNormalize(std::span<int16_t> dst, std::span<const int16_t> src, int& exponent) {
    const int normalExponent = exponent + FxVecHeadroom(src);
    FxVecShiftDiff(dst, src, exponent, normalExponent);
    exponent = normalExponent;
}

}  // namespace imbe
