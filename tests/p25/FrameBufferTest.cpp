#include <gmock/gmock.h>

#include <numeric>

#include "p25/SgFrameBuffer.h"

namespace {

// A frame that restarts after `delay` samples holds the stream from there on, whichever way the delay goes:
// a frame that begins early begins with the last samples of the one before.
TEST(AFrameBuffer, RestartsWhereTheDelayPutsTheNextFrame) {
    constexpr int kSymbols = 4;
    constexpr int kSamplesPerSymbol = 3;
    constexpr int kFrame = kSymbols * kSamplesPerSymbol;
    for (const int delay : {-5, -1, 0, 1, 5}) {
        SgFrameBuffer buffer(kSymbols, kSamplesPerSymbol);
        float next = 0;
        for (int i = 0; i < kFrame; ++i) {
            buffer.Push(next++);
        }
        buffer.RestartAfter(delay);
        for (int i = 0; i < kFrame + delay; ++i) {
            buffer.Push(next++);
        }
        std::vector<float> expected(kFrame);
        std::iota(expected.begin(), expected.end(), static_cast<float>(kFrame + delay));
        EXPECT_THAT(buffer.Samples(), testing::ElementsAreArray(expected)) << "delay " << delay;
    }
}

}  // namespace
