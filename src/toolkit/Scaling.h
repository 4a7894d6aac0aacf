// Arithmetic between 64-bit ranges and pixels. It saturates, and a divisor of 0 gives 0.
#pragma once

#include <cstdint>

int64_t SaturatedSum(int64_t a, int64_t b);
int64_t SaturatedDifference(int64_t a, int64_t b);

// value * numerator / denominator, towards zero.
int64_t Scale(int64_t value, int64_t numerator, int64_t denominator);
// The same with half the denominator added to the product.
int64_t ScaleRounded(int64_t value, int64_t numerator, int64_t denominator);

// Towards zero, and no further out than GDI can draw. Not-a-number gives 0.
int ToPixel(double coordinate);
