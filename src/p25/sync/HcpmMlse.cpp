/*
 * Finds the symbol sequence whose expected samples lie nearest a burst's, by a Viterbi search over
 * four states, one for each symbol. BuildTable must set the expected samples before Run, which
 * adds up path costs sample by sample, stores each state's best predecessor, and then walks these
 * back from the cheapest final state.
 */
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

// A sample between two symbols is their mean times the scale, plus the offset: from +1 to +3 at
// scale 0.5 and offset 0, (1.5 + 0.5) x 0.5 = 1.
void HcpmMlse::BuildTable(double scale, double offset) {
    for (size_t next = 0; next < kStates; ++next) {
        for (size_t old = 0; old < kStates; ++old) {
            expected_[next][old] = (kHalfSymbol[next] + kHalfSymbol[old]) * scale + offset;
        }
    }
}

// A decision taken at each moment alone goes astray on the first noisy sample and drags the next one with it;
// the best path through the whole burst does not.
double HcpmMlse::Run(std::span<const float> samples, std::span<uint8_t> decisions) {
    // Samples past kMaxSymbols are ignored and their decisions left unwritten; `decisions` must
    // hold at least `count`.
    const size_t count = std::min(samples.size(), kMaxSymbols);
    Reset();
    for (size_t t = 0; t < count; ++t) {
        survivors_[t] = AddCompareSelect(t < kRampSymbols ? ForceStart(t) : SquaredErrors(samples[t]));
    }
    TraceBack(count, decisions);
    return std::ranges::min(metrics_);
}

void HcpmMlse::TraceBack(size_t count, std::span<uint8_t> decisions) const {
    if (count == 0) {
        return;
    }
    auto state = static_cast<uint8_t>(std::ranges::min_element(metrics_) - metrics_.begin());
    // The state at t is decision t, and its survivor is the state at t - 1, so decisions come out
    // last first.
    for (size_t t = count; t-- > 0;) {
        decisions[t] = state;
        state = survivors_[t][state];
    }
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

HcpmMlse::Survivors HcpmMlse::AddCompareSelect(const PerTransition& costs) {
    // Every next state needs the old metrics, which the loop overwrites.
    const PerState before = metrics_;
    Survivors survivors{};
    for (size_t next = 0; next < kStates; ++next) {
        metrics_[next] = std::numeric_limits<double>::infinity();
        for (size_t old = 0; old < kStates; ++old) {
            // On a tie the lower old state stays. A NaN cost never wins, so a NaN sample leaves
            // every metric infinite.
            if (const double metric = before[old] + costs[next][old]; metric < metrics_[next]) {
                metrics_[next] = metric;
                survivors[next] = static_cast<uint8_t>(old);
            }
        }
    }
    return survivors;
}
