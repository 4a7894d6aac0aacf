// How far the receiver's clock carries the inbound bursts from one superframe to the next, so that the
// frame's count carries it too. The count is set where one burst lay, and each later burst lies 180 symbols
// after the one before only by a clock that is exact: at 200 ppm the last is 7 samples (0.43 symbol) off by
// the end of the superframe. A radio at the edge of the reach would so fall beyond it. Each restart says how
// far the frame moved since the burst that last set the count, and so how fast the clock runs; that is the
// receiver's, so it is kept when a frame is lost, and forgotten with the rate.
#pragma once

#include <algorithm>
#include <cmath>

#include "p25/phase2/Burst.h"

class FrameClock {
public:
    // The most that the count carries the bursts in a superframe: 231 ppm. The frame's first burst lies at
    // most so far from where the frame begins.
    static constexpr double kMostDriftSymbols = 0.5;

    explicit FrameClock(int samplesPerSymbol) : mostDriftSamples_(kMostDriftSymbols * samplesPerSymbol) {}

    // How many samples later than 180 symbols after the one before the count puts burst `burst` of the frame
    // in hand, as the clock carried it since the burst that set the count.
    int CarriedSamples(int burst) const {
        return static_cast<int>(std::lround(driftSamples_ * (burst - countedFrom_) / kSuperframeBursts));
    }

    // The frame was begun where burst `burst` lay.
    void CountFrom(int burst) { countedFrom_ = burst; }
    // The frame's first burst was dropped, and each of the others is now one burst earlier in it.
    void ShiftOneBurst() { --countedFrom_; }
    // The next frame is counted from burst `burst`, which came `clockSamples` later than counted beyond what
    // its radio's place explains. Only a whole superframe's span measures the clock: within one, the
    // samples' rounding would weigh too much. The first measurements are averaged, the later ones smoothed.
    void RestartAt(int burst, int clockSamples) {
        if (const int span = burst - countedFrom_; span >= kSuperframeBursts) {
            const double measured =
                static_cast<double>(CarriedSamples(burst) + clockSamples) * kSuperframeBursts / span;
            measurements_ = std::min(measurements_ + 1, kSmoothing);
            driftSamples_ += (measured - driftSamples_) / measurements_;
            driftSamples_ = std::clamp(driftSamples_, -mostDriftSamples_, mostDriftSamples_);
        }
        countedFrom_ = burst - kSuperframeBursts;
    }

private:
    // A measurement's weight, once so many are in hand: a fit to a noisy sync may be a sample or two off, and
    // a radio that replaced the followed one at once may lie a few samples from where it lay.
    static constexpr int kSmoothing = 8;

    double mostDriftSamples_;
    double driftSamples_ = 0;  // in a superframe
    int countedFrom_ = kSuperframeBursts - 1;
    int measurements_ = 0;
};
