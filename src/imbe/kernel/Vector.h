// Operations on blocks of mantissas that share one exponent. A destination is as long as its source, and may
// be the source.
#pragma once

#include <cstdint>
#include <span>

#include "imbe/kernel/BlockFloat.h"

namespace imbe {

int32_t FxVecSum(std::span<const int16_t> x);

// The normalised sum of the products, both blocks taken as Q15.
BlockFloat32 FxVecDot(std::span<const int16_t> x, std::span<const int16_t> y);

// These truncate and wrap.
void FxVecScaleQ15(std::span<int16_t> dst, std::span<const int16_t> src, int16_t gain);
// src x gain, as mantissas for dstExponent.
void FxVecScaleShift(std::span<int16_t> dst, std::span<const int16_t> src, BlockFloat16 gain,
                     int dstExponent);
// Left by n, or right by -n.
void FxVecShift(std::span<int16_t> dst, std::span<const int16_t> src, int n);
void FxVecShiftDiff(std::span<int16_t> dst, std::span<const int16_t> src, int srcExponent, int dstExponent);

void FxVecShiftDiffSat(std::span<int16_t> dst, std::span<const int16_t> src, int srcExponent,
                       int dstExponent);
// Rounds and saturates.
void FxVec32To16(std::span<int16_t> dst, int dstExponent, std::span<const int32_t> src, int srcExponent);

// What normalising would add to the block's exponent: the number of bits that no value uses, negated.
int FxVecHeadroom(std::span<const int16_t> x);
int FxVec32Headroom(std::span<const int32_t> x);

void FxVecNormalize(std::span<int16_t> dst, std::span<const int16_t> src, int& exponent);

}  // namespace imbe
