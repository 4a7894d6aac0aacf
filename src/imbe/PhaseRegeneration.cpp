#include "imbe/PhaseRegeneration.h"

#include <algorithm>

#include "imbe/FixedPointKernel.h"

namespace imbe {
namespace {

// A Hilbert transformer: 18411 / m at the odd distances m.
constexpr std::array<int16_t, 10> kTaps{18411, 6137, 3682, 2630, 2046, 1674, 1416, 1227, 1083, 969};
constexpr int kReach = 2 * kTaps.size() - 1;

constexpr int kEnvelopeEnd = 64;
constexpr int16_t kFallPerHarmonicQ11 = 1477;  // 0.72

// The log amplitudes by harmonic number, falling away above the last one and mirrored at both ends.
class Envelope {
public:
    explicit Envelope(const ImbeParams& set) {
        // Noise counts for more the wider its band is: by half of log2(256 f0).
        const auto noiseGainQ11 = static_cast<int16_t>(FxLog2({set.fundamentalQ19, 4}) >> 6);
        for (int i = 0; i < set.harmonicCount; ++i) {
            const int level = set.amplitudes[i] + (set.voiced[i] ? 0 : noiseGainQ11);
            At(i + 1) = static_cast<int16_t>(std::clamp<int>(level, kMinLogAmplitude, kMaxLogAmplitude));
        }
        for (int l = set.harmonicCount + 1; l <= kEnvelopeEnd; ++l) {
            At(l) = FxHigh(FxSubHi16Sat(FxFromHigh(At(l - 1)), kFallPerHarmonicQ11));
        }
        for (int k = 1; k <= kReach; ++k) {
            At(-k) = At(k);
            At(kEnvelopeEnd + k) = At(kEnvelopeEnd - k);
        }
    }

    int16_t& At(int l) { return levelsQ11_[kReach + l]; }

private:
    std::array<int16_t, kReach + 1 + kEnvelopeEnd + kReach> levelsQ11_{};
};

}  // namespace

HarmonicPhases RegeneratePhases(const ImbeParams& set) {
    Envelope envelope(set);
    HarmonicPhases phases{};
    for (int l = 1; l <= set.harmonicCount; ++l) {
        int32_t cyclesQ30 = 0;  // wrapping loses whole cycles only
        for (int m = 1; m <= kReach; m += 2) {
            const int32_t rise = envelope.At(l + m) - envelope.At(l - m);
            cyclesQ30 = FxAdd32Wrap(cyclesQ30, (kTaps[m / 2] * rise) << 1);
        }
        phases[l - 1] = FxHigh(FxFrac(cyclesQ30, 1));
    }
    return phases;
}

}  // namespace imbe
