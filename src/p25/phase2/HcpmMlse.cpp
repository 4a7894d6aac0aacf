/*
 * Finds the symbol sequence whose expected samples lie nearest to those received, by the Viterbi
 * algorithm. Run starts from the state that the ramp ends in, extends the best path into each
 * state sample by sample, and reads the winner backwards. The expected samples last until the next
 * BuildTable, while the metrics start anew with each run.
 */
#include "p25/phase2/HcpmMlse.h"

#include <algorithm>
#include <limits>

namespace {

constexpr size_t kPlusOne = 0;
constexpr size_t kMinusOne = 2;
constexpr std::array<double, 4> kHalfSymbol = {+0.5, +1.5, -0.5, -1.5};

// So large a start that a path from another state loses to one from the ramp's end, unless the
// errors themselves add up to that size.
constexpr double kUnreached = 1e14 - 1;

constexpr uint8_t RampState(size_t t) {
    return static_cast<uint8_t>(t % 2 == 0 ? kPlusOne : kMinusOne);
}

}  // namespace

void HcpmMlse::BuildTable(double scale, double offset) {
    for (size_t next = 0; next < kStates; ++next) {
        for (size_t old = 0; old < kStates; ++old) {
            // With scale 0.5 and offset 0, a +3 after a +1 is expected at (1.5 + 0.5) x 0.5 = 1.
            expected_[next][old] = (kHalfSymbol[next] + kHalfSymbol[old]) * scale + offset;
        }
    }
}

// A decision taken at each moment alone goes astray on the first noisy sample and drags the next one with it;
// the best path through the whole burst does not.
double HcpmMlse::Run(std::span<const float> samples, std::span<uint8_t> decisions) {
    const size_t count = std::min(samples.size(), survivors_.size());
    Reset();
    for (size_t t = kSymbolsTakenAsRamp; t < count; ++t) {
        survivors_[t] = AddCompareSelect(SquaredErrors(samples[t]));
    }
    TraceBack(count, decisions);
    return std::ranges::min(metrics_);
}

void HcpmMlse::TraceBack(size_t count, std::span<uint8_t> decisions) const {
    auto state = static_cast<uint8_t>(std::ranges::min_element(metrics_) - metrics_.begin());
    // The test decrements t, so it runs from count - 1 down to the first symbol after those taken
    // as ramp. The survivor noted at t is the state at t - 1.
    for (size_t t = count; t-- > kSymbolsTakenAsRamp;) {
        decisions[t] = state;
        state = survivors_[t][state];
    }
    for (size_t t = 0; t < std::min(count, kSymbolsTakenAsRamp); ++t) {
        decisions[t] = RampState(t);
    }
}

// Every path leaves the ramp from its last symbol.
void HcpmMlse::Reset() {
    metrics_.fill(kUnreached);
    metrics_[RampState(kSymbolsTakenAsRamp - 1)] = 0;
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

HcpmMlse::Survivors HcpmMlse::AddCompareSelect(const PerTransition& costs) {
    // All four new states build on the old metrics, so these are copied before the loop overwrites
    // them.
    const PerState before = metrics_;
    Survivors survivors{};
    for (size_t next = 0; next < kStates; ++next) {
        metrics_[next] = std::numeric_limits<double>::infinity();
        for (size_t old = 0; old < kStates; ++old) {
            // Of equal paths, the one from the lower old state stays.
            if (const double metric = before[old] + costs[next][old]; metric < metrics_[next]) {
                metrics_[next] = metric;
                survivors[next] = static_cast<uint8_t>(old);
            }
        }
    }
    return survivors;
}
