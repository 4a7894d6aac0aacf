/*
 * Finds the dibits that best explain 49 received points, counting the bits in which each point
 * differs from what the encoder would send. Decode feeds the points to Step, which keeps the best
 * path into each state. A path remembers its last ten inputs only, so point t settles input t -
 * 10, and the best path left at the end supplies inputs 39 to 48.
 */
#include "p25/fec/TrellisDecoder.h"

#include <algorithm>
#include <bit>
#include <limits>

namespace {

// By state, then by input.
constexpr uint8_t kPoints[4][4] = {{2, 12, 1, 15}, {14, 0, 13, 3}, {9, 7, 10, 4}, {5, 11, 6, 8}};

constexpr uint32_t kUnreached = std::numeric_limits<uint32_t>::max();

}  // namespace

TrellisDecoder::Dibits TrellisDecoder::Decode(std::span<const uint8_t, kBlockLength> points) {
    // All four paths begin with zero decisions, and Step takes a path's state from its last
    // decision, so decoding starts in state 0.
    Paths paths{};
    Dibits dibits{};
    for (size_t t = 0; t < kBlockLength; ++t) {
        const uint8_t decision = Step(paths, points[t]);
        if (t >= kDecisionDelay) {
            dibits[t - kDecisionDelay] = decision;
        }
    }
    const TrellisState& best = *std::ranges::min_element(paths, {}, &TrellisState::metric);
    std::ranges::copy(best.decisions, dibits.end() - kDecisionDelay);
    return dibits;
}

uint8_t TrellisDecoder::Step(Paths& paths, uint8_t point) {
    Paths next;
    next.fill({.metric = kUnreached});
    uint32_t bestMetric = kUnreached;
    uint8_t decision = 0;

    for (const TrellisState& path : paths) {
        for (size_t input = 0; input < kStateCount; ++input) {
            const uint8_t wrongBits = point ^ kPoints[path.decisions.back()][input];
            const uint32_t metric = path.metric + static_cast<uint32_t>(std::popcount(wrongBits));
            if (TrellisState& survivor = next[input]; metric < survivor.metric) {
                std::copy(path.decisions.begin() + 1, path.decisions.end(), survivor.decisions.begin());
                survivor.decisions.back() = static_cast<uint8_t>(input);
                survivor.metric = metric;
            }
            if (metric < bestMetric) {
                bestMetric = metric;
                decision = path.decisions.front();
            }
        }
    }

    for (TrellisState& path : next) {
        // The best path returns to 0; only differences matter, and the metrics stay small.
        path.metric -= bestMetric;
    }
    paths = next;
    return decision;
}
