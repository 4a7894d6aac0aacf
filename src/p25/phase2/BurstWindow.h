// Where a Phase 2 burst lies in the samples of its superframe, and the search for its sampling instants.
#pragma once

#include <algorithm>
#include <array>
#include <limits>
#include <span>

#include "p25/phase2/Burst.h"

class BurstWindow {
public:
    using Samples = std::array<float, kBurstSymbols>;

    // `firstSample` is where the frame's count puts the burst's first symbol. An inbound burst's sync is
    // sought within the reach of `reachCentreSamples` after it: of the count itself, or, beside a radio that
    // has just replaced the one that kept the count, of that radio.
    BurstWindow(std::span<const float> frame, int firstSample, int samplesPerSymbol,
                int reachCentreSamples = 0)
        : frame_(frame),
          firstSample_(firstSample),
          samplesPerSymbol_(samplesPerSymbol),
          reachCentreSamples_(reachCentreSamples) {}

    int SamplesPerSymbol() const { return samplesPerSymbol_; }
    int ReachCentreSamples() const { return reachCentreSamples_; }
    // A sound card's clock may be 100 ppm off, which is a fifth of a symbol in one superframe and more than
    // the eye is wide, so a burst is timed by its fit within so many samples of where it was expected: short
    // of half a symbol, where the next symbol would fit as well.
    int FineReachSamples() const { return (samplesPerSymbol_ - 1) / 2; }

    // One sample for each symbol, `delaySamples` later than counted. What would lie beyond the frame is
    // its first or last sample: for delays short of the inbound ramp, a burst's ramp and guard, no part of
    // its payload.
    Samples At(int delaySamples) const { return At<0, kBurstSymbols>(delaySamples); }
    // Only the `kCount` symbols from the burst's symbol `kFirst` on.
    template <int kFirst, int kCount>
    std::array<float, kCount> At(int delaySamples) const {
        const int last = static_cast<int>(frame_.size()) - 1;
        const int first = firstSample_ + kFirst * samplesPerSymbol_ + delaySamples;
        std::array<float, kCount> symbols{};
        for (int i = 0; i < kCount; ++i) {
            symbols[i] = frame_[std::clamp(first + i * samplesPerSymbol_, 0, last)];
        }
        return symbols;
    }

private:
    std::span<const float> frame_;
    int firstSample_;
    int samplesPerSymbol_;
    int reachCentreSamples_;
};

struct BurstReading {
    int delaySamples = 0;  // later than the frame's count
    bool hasSync = false;  // the burst brought a sync of its own, which only inbound MAC bursts have
    // The sync lay beyond the fine search around its slot's timing: another radio sends the slot now, or the
    // slot was not known, and its bursts read before were read where that radio does not lie.
    bool movedSlot = false;
    // The burst's payload carries no signal at all, so its bits are not decided and hold nothing of it.
    bool noSignal = false;
};

struct BestDelay {
    int delaySamples = 0;
    double misfit = std::numeric_limits<double>::infinity();
};

// The delay from `first` to `last` samples that `misfit` finds least wrong; of equals, the earliest.
template <class Misfit>
BestDelay FindBestDelay(int first, int last, Misfit&& misfit) {
    BestDelay best{first};
    for (int delay = first; delay <= last; ++delay) {
        if (const double wrong = misfit(delay); wrong < best.misfit) {
            best = {delay, wrong};
        }
    }
    return best;
}
