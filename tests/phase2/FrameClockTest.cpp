// The count that carries the receiver's clock from one inbound superframe to the next.
#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>

#include "p25/phase2/FrameClock.h"

namespace {

constexpr int kSamplesPerSymbol = 16;
constexpr int kMostCarriedSamples = kSamplesPerSymbol / 2;

// Restarts that say the clock ran three symbols a superframe off, far beyond any sound card's, as a radio
// that keeps replacing the followed one far from it might: the count still puts the frame's first burst no
// more than half a symbol from where the frame begins, so that the reach and the fine search keep every read
// of its payload inside the frame.
TEST(AFrameClock, NeverCarriesTheFirstBurstBeyondHalfASymbol) {
    for (const int clockSamples : {3 * kSamplesPerSymbol, -3 * kSamplesPerSymbol}) {
        FrameClock clock(kSamplesPerSymbol);
        clock.CountFrom(kSuperframeBursts - 1);
        int mostCarried = 0;
        for (int superframe = 0; superframe < 20; ++superframe) {
            // Either slot's SACCH, or a FACCH as early as the first burst.
            const int burst = superframe % 3 == 0 ? 0 : kSuperframeBursts - 1 - superframe % 2;
            clock.RestartAt(burst, clockSamples);
            mostCarried = std::max(mostCarried, std::abs(clock.CarriedSamples(0)));
        }
        EXPECT_EQ(mostCarried, kMostCarriedSamples) << clockSamples << " samples a superframe";
    }
}

}  // namespace
