/*
 * Finds the sequence of four-level symbols whose predicted samples have the least summed squared
 * error over a whole burst. The ramp's dibits are written first, since the last of them fixes the
 * one state the forward pass may start from. That pass keeps, for each state, the cheapest path
 * ending there and the state it came from, and the backward pass follows those links from the
 * cheapest end.
 */
#include "TracedBackDetector.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "p25/phase2/HcpmMlse.h"

namespace {

constexpr size_t kStates = 4;
constexpr std::array<double, kStates> kSymbolOf = {+1, +3, -1, -3};
constexpr uint8_t kPlusOne = 0;
constexpr uint8_t kMinusOne = 2;
// As in the decoder, the samples of the ramp are not looked at.
constexpr size_t kSymbolsTakenAsRamp = HcpmMlse::kSymbolsTakenAsRamp;

}  // namespace

std::array<uint8_t, tx::kBurstSymbols> TraceBackBurst(std::span<const float, tx::kBurstSymbols> samples,
                                                      double scale, double offset) {
    constexpr double kUnreached = std::numeric_limits<double>::infinity();
    std::array<uint8_t, tx::kBurstSymbols> dibits{};
    for (size_t t = 0; t < kSymbolsTakenAsRamp; ++t) {
        dibits[t] = t % 2 == 0 ? kPlusOne : kMinusOne;
    }
    std::array<double, kStates> metrics;
    metrics.fill(kUnreached);
    metrics[dibits[kSymbolsTakenAsRamp - 1]] = 0;
    std::vector<std::array<uint8_t, kStates>> cameFrom(tx::kBurstSymbols);
    for (size_t t = kSymbolsTakenAsRamp; t < tx::kBurstSymbols; ++t) {
        std::array<double, kStates> next;
        next.fill(kUnreached);
        for (size_t state = 0; state < kStates; ++state) {
            for (size_t old = 0; old < kStates; ++old) {
                // With scale 1 and offset 0, state 1 (+3) after state 2 (-1) predicts a sample of
                // (3 - 1) / 2 = 1.
                const double error = samples[t] - (offset + scale * (kSymbolOf[state] + kSymbolOf[old]) / 2);
                if (metrics[old] + error * error < next[state]) {
                    next[state] = metrics[old] + error * error;
                    cameFrom[t][state] = static_cast<uint8_t>(old);
                }
            }
        }
        metrics = next;
    }
    auto state = static_cast<uint8_t>(std::ranges::min_element(metrics) - metrics.begin());
    // The index is unsigned, so this ends only if the ramp has at least one symbol, as the start
    // state above also needs.
    for (size_t t = tx::kBurstSymbols - 1; t >= kSymbolsTakenAsRamp; --t) {
        dibits[t] = state;
        state = cameFrom[t][state];
    }
    return dibits;
}
