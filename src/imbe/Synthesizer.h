// Makes sound from one parameter set after another. Noise, phases and waveforms carry over, so frames join
// without clicks. `pcm` has between ImbeFrameIo::kMinLength and kMaxLength samples.
#pragma once

#include <cstdint>
#include <span>

#include "imbe/Enhancement.h"
#include "imbe/ImbeParams.h"
#include "imbe/OscillatorBank.h"
#include "imbe/UnvoicedSynthesizer.h"
#include "imbe/Wavetable.h"

namespace imbe {

class Synthesizer {
public:
    // A freshly decoded set, with log amplitudes.
    void Play(ImbeParams set, const ErrorRecord& errors, std::span<int16_t> pcm);

    // The last set again, as it was played.
    void Repeat(std::span<int16_t> pcm);

    // Fades to noise below one step of the PCM.
    void PlaySilence(std::span<int16_t> pcm);

private:
    static ImbeParams SilenceSet();

    void Synthesize(const ImbeParams& set, std::span<int16_t> pcm);
    void SynthesizeChunk(const ImbeParams& set, std::span<int16_t> pcm);
    HarmonicPhases AdvancePhases(const ImbeParams& set, int sampleCount);

    ImbeParams previous_ = SilenceSet();
    BlockFloat16 averageEnergy_ = kInitialEnergy;
    int16_t fundamentalPhaseQ15_ = 0;
    HarmonicPhases regeneratedPhases_{};
    UnvoicedSynthesizer unvoiced_;
    OscillatorBank oscillators_;
    Wavetable wavetable_;
};

}  // namespace imbe
