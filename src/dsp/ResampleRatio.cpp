#include "dsp/ResampleRatio.h"

#include <cmath>
#include <limits>
#include <numeric>

namespace {

constexpr int kMaxSearchedInterpolation = 1 << 20;
constexpr double kMaxFactor = std::numeric_limits<int>::max();

struct Ratio {
    int interpolation = 0;
    int decimation = 0;
};

bool IsWhole(double rateHz) {
    return rateHz <= kMaxFactor && rateHz == std::trunc(rateHz);
}

Ratio Reduce(int inRateHz, int outRateHz) {
    const int divisor = std::gcd(inRateHz, outRateHz);
    return {outRateHz / divisor, inRateHz / divisor};
}

Ratio Search(long double inRateHz, long double outRateHz, double toleranceHz) {
    for (int interpolation = 1; interpolation <= kMaxSearchedInterpolation; ++interpolation) {
        const long double workingRateHz = inRateHz * interpolation;
        const long double quotient = workingRateHz / outRateHz;
        if (quotient > kMaxFactor) {
            break;
        }
        const int decimation = static_cast<int>(quotient);
        if (decimation != 0 && std::abs(workingRateHz / decimation - outRateHz) <= toleranceHz) {
            return {interpolation, decimation};
        }
    }
    return {};
}

Ratio Find(double inRateHz, double outRateHz, double toleranceHz) {
    if (!(inRateHz > 0 && outRateHz > 0 && toleranceHz >= 0) || std::isinf(inRateHz) ||
        std::isinf(outRateHz)) {
        return {};
    }
    if (toleranceHz == 0 && IsWhole(inRateHz) && IsWhole(outRateHz)) {
        return Reduce(static_cast<int>(inRateHz), static_cast<int>(outRateHz));
    }
    return Search(inRateHz, outRateHz, toleranceHz);
}

}  // namespace

bool FindResampleRatio(int* interpolation, int* decimation, double inRateHz, double outRateHz,
                       double toleranceHz) {
    const Ratio ratio = Find(inRateHz, outRateHz, toleranceHz);
    *interpolation = ratio.interpolation;
    *decimation = ratio.decimation;
    return ratio.interpolation != 0;
}
