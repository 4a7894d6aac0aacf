#include "toolkit/Scaling.h"

#include <algorithm>
#include <cmath>

namespace {

// GDI's coordinates have 27 bits.
constexpr double kFarthestPixel = 1 << 25;

int64_t ScaleWithBias(int64_t value, int64_t numerator, int64_t denominator, int64_t bias) {
    if (denominator == 0) {
        return 0;
    }
    int64_t product = 0;
    if (!__builtin_mul_overflow(value, numerator, &product) &&
        !__builtin_add_overflow(product, bias, &product) && product != INT64_MIN) {
        return product / denominator;
    }
    const long double quotient = (static_cast<long double>(value) * numerator + bias) / denominator;
    if (std::abs(quotient) >= 0x1p63L) {
        return quotient > 0 ? INT64_MAX : INT64_MIN;
    }
    return static_cast<int64_t>(quotient);
}

}  // namespace

int64_t SaturatedSum(int64_t a, int64_t b) {
    int64_t sum = 0;
    return !__builtin_add_overflow(a, b, &sum) ? sum : a < 0 ? INT64_MIN : INT64_MAX;
}

int64_t SaturatedDifference(int64_t a, int64_t b) {
    int64_t difference = 0;
    return !__builtin_sub_overflow(a, b, &difference) ? difference : a < 0 ? INT64_MIN : INT64_MAX;
}

int64_t Scale(int64_t value, int64_t numerator, int64_t denominator) {
    return ScaleWithBias(value, numerator, denominator, 0);
}

int64_t ScaleRounded(int64_t value, int64_t numerator, int64_t denominator) {
    return ScaleWithBias(value, numerator, denominator, denominator / 2);
}

int ToPixel(double coordinate) {
    return std::isnan(coordinate) ? 0
                                  : static_cast<int>(std::clamp(coordinate, -kFarthestPixel, kFarthestPixel));
}
