/*
 * Plays the upper voiced harmonics from a table of one pitch period, read with linear
 * interpolation at a step set by the pitch. For each chunk AddTo finishes the old table, has Build
 * overwrite it, and plays the new one. A silent exponent makes Play return at once, whatever the
 * table still holds.
 */
#include "imbe/Wavetable.h"

#include "imbe/FixedPointKernel.h"
#include "imbe/OscillatorBank.h"

namespace imbe {
namespace {

constexpr int kFadeStepQ15 = 655;
constexpr int kFullGainQ15 = INT16_MAX;

}  // namespace

void Wavetable::AddTo(Chunk chunk, const ImbeParams& set, const HarmonicPhases& endPhases) {
    Play(chunk.BeforeFade(), 0, kFullGainQ15, 0);
    // The old table's gain falls from kFadeLength steps to one while the new one's rises from
    // zero, so at each sample the two add up to the same gain.
    Play(chunk.Fade(), kFadeStart, kFadeLength * kFadeStepQ15, -kFadeStepQ15);
    Build(set, endPhases);
    // The time is negative because the new table is at its start where this chunk ends, which is
    // where endPhases hold. The next chunk plays on from time 0.
    Play(chunk.Fade(), kFadeStart - chunk.Length(), 0, kFadeStepQ15);
    Play(chunk.AfterFade(), kFadeEnd - chunk.Length(), kFullGainQ15, 0);
}

void Wavetable::Build(const ImbeParams& set, const HarmonicPhases& phases) {
    std::array<int16_t, kMaxHarmonics> amplitudes{};
    for (int i = OscillatorBank::kHarmonics; i < set.harmonicCount; ++i) {
        amplitudes[i] = set.voiced[i] ? set.amplitudes[i] : int16_t{0};
    }
    if (FxVecSum(amplitudes) == 0) {
        exponent_ = kSilentExponent;
        return;
    }
    int exponent = set.amplitudeExponent;
    FxVecNormalize(amplitudes, amplitudes, exponent);

    period_.fill(0);
    for (size_t i = 0; i < amplitudes.size(); ++i) {
        const int32_t angle = phases[i] >> (15 - kCosTableBits);
        period_[2 * (i + 1)] = FxHigh(FxMultRoundHi(amplitudes[i], FxCos(angle)));
        period_[2 * (i + 1) + 1] = FxHigh(FxMultRoundHi(amplitudes[i], FxSin(angle)));
    }
    // The plain sum of the harmonics is wanted, without the transform's division by its size.
    exponent_ = FxFftRealInverse(period_, exponent + kLog2Size, kLog2Size);
    period_.back() = period_.front();
    // A fundamental of 16384, 1/32 of a cycle per sample, gives 262144, which is 4 of the 128
    // entries per sample.
    stepQ16_ = set.fundamentalQ19 << (16 + kLog2Size - 19);
}

void Wavetable::Play(std::span<int32_t> samples, int time, int gainQ15, int gainStepQ15) const {
    if (exponent_ <= kSilentExponent) {
        return;
    }
    int32_t positionQ16 = time * stepQ16_;
    for (int32_t& sample : samples) {
        // The mask also wraps positions before the start: half an entry below 0 gives index 127
        // and a fraction of one half.
        const int index = (positionQ16 >> 16) & (kSize - 1);
        const auto fractionQ15 = static_cast<int16_t>((positionQ16 & 0xFFFF) >> 1);
        const int32_t below = FxFromHigh(period_[index]) - FxMult32Wrap(period_[index], fractionQ15);
        const int32_t value = FxMac32Sat(below, period_[index + 1], fractionQ15);
        Mix(sample, FxMul32x16(value, static_cast<int16_t>(gainQ15)), exponent_);
        positionQ16 += stepQ16_;
        gainQ15 += gainStepQ15;
    }
}

}  // namespace imbe
