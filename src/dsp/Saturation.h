// Conversions to integer samples that stop at the ends of the range. NaN becomes 0.
#pragma once

#include <algorithm>
#include <cmath>
#include <concepts>
#include <limits>

template <std::integral Int>
Int TruncateSaturated(long double value) {
    using Limits = std::numeric_limits<Int>;
    if (std::isnan(value)) {
        return 0;
    }
    return static_cast<Int>(std::clamp<long double>(value, Limits::min(), Limits::max()));
}

// To the nearest, ties to even.
template <std::integral Int>
Int RoundSaturated(long double value) {
    return TruncateSaturated<Int>(std::rint(value));
}
