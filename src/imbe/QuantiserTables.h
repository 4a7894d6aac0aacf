// The quantisers of TIA-102.BABA, and how a frame's bits are shared out among them. The decoder converts the
// real numbers to fixed point when it is compiled.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

namespace imbe {

// The log amplitudes' prediction residuals travel in six blocks, each as a DCT. The blocks' means form the
// gain vector, which travels as a DCT again: G1 is b2, G2..G6 are b3..b7, and the blocks' higher orders
// follow.
inline constexpr int kBlockCount = 6;
inline constexpr int kMaxBlockLength = 10;

// clang-format off
// G1 for each b2, in log2 units.
inline constexpr std::array<double, 64> kGainLevels{
    -2.842205, -2.694235, -2.558260, -2.382850, -2.221042, -2.095574, -1.980845, -1.836058,
    -1.645556, -1.417658, -1.261301, -1.125631, -0.958207, -0.781591, -0.555837, -0.346976,
    -0.147249,  0.027755,  0.211495,  0.388380,  0.552873,  0.737223,  0.932197,  1.139032,
     1.320955,  1.483433,  1.648297,  1.801447,  1.942731,  2.118613,  2.321486,  2.504443,
     2.653909,  2.780654,  2.925355,  3.076390,  3.220825,  3.402869,  3.585096,  3.784606,
     3.955521,  4.155636,  4.314009,  4.444150,  4.577542,  4.735552,  4.909493,  5.085264,
     5.254767,  5.411894,  5.568094,  5.738523,  5.919215,  6.087701,  6.280685,  6.464201,
     6.647736,  6.834672,  7.022583,  7.211777,  7.471016,  7.738948,  8.124863,  8.695827,
};
// clang-format on

// A step is the coefficient's standard deviation times a multiplier for its number of bits.
inline constexpr std::array kGainDeviations{0.310, 0.201, 0.168, 0.145, 0.132};  // G2..G6
inline constexpr std::array kHigherOrderDeviations{0.307, 0.241, 0.207, 0.190, 0.179,
                                                   0.173, 0.165, 0.170, 0.170};
inline constexpr std::array kStepMultipliers{1.2, 0.85, 0.65, 0.40, 0.28, 0.15, 0.08, 0.04, 0.02, 0.01};

// L, from the six high bits of b0.
constexpr int HarmonicCount(int coarsePitch) {
    constexpr int kShareOfBandQ16 = 60648;  // 0.92541
    return ((coarsePitch + 10) * kShareOfBandQ16) >> 16;
}

// K: the bits of b1.
constexpr int VoicingBandCount(int harmonicCount) {
    return std::min((harmonicCount + 2) / 3, 12);
}

// The longer blocks come last.
constexpr int BlockLength(int harmonicCount, int block) {
    return (harmonicCount + block) / kBlockCount;
}

// The bits of b3..b(L+1).
std::span<const uint8_t> BitAllocation(int harmonicCount);

}  // namespace imbe
