// In-place radix-2 transforms on 16-bit data with one shared exponent. Each takes the exponent of its input
// and returns that of its result. Complex points are (real, imaginary) pairs; there may be 4 to 128 of them.
#pragma once

#include <cstdint>
#include <span>

namespace imbe {

// The forward transform of 2^log2n points.
int FxFftComplex(std::span<int16_t> data, int exponent, int log2n);

// From 2^log2n real samples to the bins below half the sample rate.
int FxFftRealForward(std::span<int16_t> data, int exponent, int log2n);

// The way back, with the division by 2^log2n. The magnitude of every bin must fit 16 bits.
int FxFftRealInverse(std::span<int16_t> data, int exponent, int log2n);

}  // namespace imbe
