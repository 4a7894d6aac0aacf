// The limits of an integer edit, and arithmetic that holds at the ends of 64 bits.
#pragma once

#include <algorithm>
#include <cstdint>

struct IntRange {
    int64_t minimum = 0;
    int64_t maximum = 0;

    // 0 to 0 stands for "no limits".
    bool IsSet() const { return minimum != 0 || maximum != 0; }
    bool Contains(int64_t value) const { return value >= minimum && value <= maximum; }
    // Of crossed limits the minimum wins.
    int64_t Clamp(int64_t value) const { return std::max(std::min(value, maximum), minimum); }
};

inline int64_t AddSaturated(int64_t a, int64_t b) {
    int64_t sum = 0;
    return __builtin_add_overflow(a, b, &sum) ? (b < 0 ? INT64_MIN : INT64_MAX) : sum;
}

inline int64_t MultiplySaturated(int64_t a, int64_t b) {
    int64_t product = 0;
    return __builtin_mul_overflow(a, b, &product) ? ((a < 0) != (b < 0) ? INT64_MIN : INT64_MAX) : product;
}
