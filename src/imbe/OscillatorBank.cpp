#include "imbe/OscillatorBank.h"

#include <algorithm>
#include <cstdlib>

#include "imbe/FixedPointKernel.h"

namespace imbe {
namespace {

// One voiced harmonic at one end of the chunk.
struct Tone {
    BlockFloat16 amplitude;
    int32_t frequencyQ19;
    int16_t phaseQ15;
};

Tone ToneOf(const ImbeParams& set, int index, int16_t phaseQ15) {
    // A harmonic of amplitude M is the sum of two phasors: 2 M cos.
    return {{set.amplitudes[index], set.amplitudeExponent + 1}, (index + 1) * set.fundamentalQ19, phaseQ15};
}

struct Oscillator {
    explicit Oscillator(const Tone& tone)
        : phaseQ25(tone.phaseQ15 << 10),
          frequencyQ25(tone.frequencyQ19 << 6),
          amplitude{FxFromHigh(tone.amplitude.mantissa), tone.amplitude.exponent} {}

    void AddTo(std::span<int32_t> samples) {
        for (int32_t& sample : samples) {
            const int16_t cosine = FxCos(phaseQ25 >> (25 - kCosTableBits));
            Mix(sample, FxMult32Wrap(FxHigh(amplitude.mantissa), cosine), amplitude.exponent);
            phaseQ25 = FxAdd32Wrap(phaseQ25, frequencyQ25);
            frequencyQ25 += chirpQ25;
            amplitude.mantissa += slope;
        }
    }

    int16_t PhaseQ15() const { return static_cast<int16_t>((phaseQ25 >> 10) & INT16_MAX); }

    int32_t phaseQ25;
    int32_t frequencyQ25;
    int32_t chirpQ25 = 0;
    BlockFloat32 amplitude;
    int32_t slope = 0;  // of the amplitude's mantissa
};

// The pitch may glide by a fifth of itself in a nominal frame.
bool AreClose(const ImbeParams& previous, const ImbeParams& current, int chunkLength) {
    const int change = std::abs(current.fundamentalQ19 - previous.fundamentalQ19);
    return change * 5 * ImbeFrameIo::kNominalLength < current.fundamentalQ19 * chunkLength;
}

// Amplitude and frequency run in straight lines. Returns the phase that is reached.
int16_t Glide(Chunk chunk, const Tone& from, const Tone& to) {
    const int length = chunk.Length();
    Oscillator oscillator(from);

    const int exponent = std::max(from.amplitude.exponent, to.amplitude.exponent);
    const auto mantissaOf = [exponent](const Tone& tone) {
        return FxShl32Sat(FxFromHigh(tone.amplitude.mantissa), tone.amplitude.exponent - exponent);
    };
    oscillator.amplitude = {mantissaOf(from), exponent};
    oscillator.slope = (mantissaOf(to) - mantissaOf(from)) / length;

    // A small, constant detuning makes up what the glide alone would miss of the end phase. Half a chirp more
    // gives each step the frequency of its middle.
    const int32_t missedQ20 =
        (to.phaseQ15 - from.phaseQ15) * 32 - (from.frequencyQ19 + to.frequencyQ19) * length;
    oscillator.chirpQ25 = ((to.frequencyQ19 - from.frequencyQ19) << 6) / length;
    oscillator.frequencyQ25 += (FxFracRound(missedQ20, 31 - 20) >> 6) / length + oscillator.chirpQ25 / 2;

    oscillator.AddTo(chunk.samples);
    return oscillator.PhaseQ15();
}

void FadeOut(Chunk chunk, const Tone& from) {
    Oscillator oscillator(from);
    oscillator.AddTo(chunk.BeforeFade());
    oscillator.slope = -oscillator.amplitude.mantissa / kFadeLength;
    oscillator.AddTo(chunk.Fade());
}

void FadeIn(Chunk chunk, const Tone& to) {
    Oscillator oscillator(to);
    oscillator.phaseQ25 =
        FxSub32Wrap(oscillator.phaseQ25, (to.frequencyQ19 * (chunk.Length() - kFadeStart)) << 6);
    oscillator.slope = oscillator.amplitude.mantissa / kFadeLength;
    oscillator.amplitude.mantissa = 0;
    oscillator.AddTo(chunk.Fade());
    oscillator.slope = 0;
    oscillator.AddTo(chunk.AfterFade());
}

}  // namespace

void OscillatorBank::AddTo(Chunk chunk, const ImbeParams& previous, const ImbeParams& current,
                           const HarmonicPhases& endPhases) {
    static_assert(kHarmonics <= kMinHarmonics);
    const bool close = AreClose(previous, current, chunk.Length());
    for (int i = 0; i < kHarmonics; ++i) {
        const Tone from = ToneOf(previous, i, phasesQ15_[i]);
        const Tone to = ToneOf(current, i, endPhases[i]);
        if (previous.voiced[i] && current.voiced[i] && close) {
            phasesQ15_[i] = Glide(chunk, from, to);
            continue;
        }
        if (previous.voiced[i]) {
            FadeOut(chunk, from);
        }
        if (current.voiced[i]) {
            FadeIn(chunk, to);
        }
        phasesQ15_[i] = to.phaseQ15;
    }
}

}  // namespace imbe
