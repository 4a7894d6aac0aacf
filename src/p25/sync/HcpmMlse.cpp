#include "p25/sync/HcpmMlse.h"

#include <algorithm>
#include <limits>

namespace {

constexpr size_t kPlusOne = 0;
constexpr size_t kMinusOne = 2;
constexpr std::array<double, 4> kHalfSymbol = {+0.5, +1.5, -0.5, -1.5};

// While the transmitter's power ramps up it sends +1, -1, +1, ..., and the samples are worthless.
constexpr size_t kRampSymbols = 7;
constexpr double kOffRampCost = 1;
constexpr double kUnreached = 1e14 - 1;

}  // namespace

void HcpmMlse::BuildTable(double scale, double offset) {
    for (size_t next = 0; next < kStates; ++next) {
        for (size_t old = 0; old < kStates; ++old) {
            expected_[next][old] = (kHalfSymbol[next] + kHalfSymbol[old]) * scale + offset;
        }
    }
}

double HcpmMlse::Run(std::span<const float> samples, std::span<uint8_t> decisions) {
    Reset();
    for (size_t t = 0; t < samples.size(); ++t) {
        AddCompareSelect(t < kRampSymbols ? ForceStart(t) : SquaredErrors(samples[t]));
        decisions[t] = static_cast<uint8_t>(std::ranges::min_element(metrics_) - metrics_.begin());
    }
    return std::ranges::min(metrics_);
}

void HcpmMlse::Reset() {
    metrics_.fill(kUnreached);
    metrics_[kPlusOne] = 0;
}

HcpmMlse::PerTransition HcpmMlse::ForceStart(size_t t) {
    PerTransition costs;
    for (PerState& intoState : costs) {
        intoState.fill(kOffRampCost);
    }
    (t % 2 == 0 ? costs[kPlusOne][kMinusOne] : costs[kMinusOne][kPlusOne]) = 0;
    return costs;
}

HcpmMlse::PerTransition HcpmMlse::SquaredErrors(double sample) const {
    PerTransition costs = expected_;
    for (PerState& intoState : costs) {
        for (double& cost : intoState) {
            cost = (sample - cost) * (sample - cost);
        }
    }
    return costs;
}

void HcpmMlse::AddCompareSelect(const PerTransition& costs) {
    const PerState before = metrics_;
    for (size_t next = 0; next < kStates; ++next) {
        metrics_[next] = std::numeric_limits<double>::infinity();
        for (size_t old = 0; old < kStates; ++old) {
            metrics_[next] = std::min(metrics_[next], before[old] + costs[next][old]);
        }
    }
}
