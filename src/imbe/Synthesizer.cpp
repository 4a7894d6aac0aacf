/*
 * Turns parameter sets into PCM by adding noise, oscillators and a wavetable into one 32-bit mix
 * per chunk. Each way in ends at SynthesizeChunk, which moves from the set in previous_ to the new
 * one and only then stores the new one, so sets have to be played in order.
 */
#include "imbe/Synthesizer.h"

#include "imbe/FixedPointKernel.h"
#include "imbe/PhaseRegeneration.h"

namespace imbe {

void Synthesizer::Play(ImbeParams set, const ErrorRecord& errors, std::span<int16_t> pcm) {
    // Has to come first, as it needs the log amplitudes that ConvertToLinear replaces.
    regeneratedPhases_ = RegeneratePhases(set);
    ConvertToLinear(set);
    EnhanceAmplitudes(set, averageEnergy_);
    SmoothAmplitudes(set, averageEnergy_, errors);
    Synthesize(set, pcm);
}

void Synthesizer::Repeat(std::span<int16_t> pcm) {
    Synthesize(ImbeParams{previous_}, pcm);
}

void Synthesizer::PlaySilence(std::span<int16_t> pcm) {
    Synthesize(SilenceSet(), pcm);
}

ImbeParams Synthesizer::SilenceSet() {
    ImbeParams set{.harmonicCount = 14, .fundamentalQ19 = 16384, .amplitudeExponent = -18};
    set.amplitudes.fill(26214);  // a tenth of a step
    return set;
}

void Synthesizer::Synthesize(const ImbeParams& set, std::span<int16_t> pcm) {
    if (pcm.size() > kMaxChunkLength) {
        SynthesizeChunk(set, pcm.first(pcm.size() / 2));
        pcm = pcm.subspan(pcm.size() / 2);
    }
    // After a split, the first half has made the move to `set`, and this one holds it. One halving
    // has to bring the length within kMaxChunkLength, the size of the mix.
    SynthesizeChunk(set, pcm);
}

void Synthesizer::SynthesizeChunk(const ImbeParams& set, std::span<int16_t> pcm) {
    std::array<int32_t, kMaxChunkLength> mix{};
    const Chunk chunk{std::span(mix).first(pcm.size())};
    const HarmonicPhases endPhases = AdvancePhases(set, chunk.Length());

    unvoiced_.AddTo(chunk, set);
    oscillators_.AddTo(chunk, previous_, set, endPhases);
    wavetable_.AddTo(chunk, set, endPhases);

    FxVec32To16(pcm, 0, chunk.samples, kMixExponent);
    previous_ = set;
}

// Moves the fundamental on at the mean of its two frequencies, and returns where that leaves each harmonic.
HarmonicPhases Synthesizer::AdvancePhases(const ImbeParams& set, int sampleCount) {
    // The sum of two Q19 frequencies is their mean in Q20: twice 16384 over 160 samples gives
    // 5242880, which is 5 cycles.
    const int32_t advanceQ20 = (previous_.fundamentalQ19 + set.fundamentalQ19) * sampleCount;
    fundamentalPhaseQ15_ = FxHigh(FxFrac(fundamentalPhaseQ15_ * 32 + advanceQ20, 31 - 20));

    HarmonicPhases phases{};
    for (int i = 0; i < set.harmonicCount; ++i) {
        // Whole cycles dropped from the fundamental stay whole when multiplied: at 0.75 of a
        // cycle, harmonic 3 is at 2.25, which is the same as 0.25.
        phases[i] = FxHigh(FxFrac((i + 1) * fundamentalPhaseQ15_ + regeneratedPhases_[i], 31 - 15));
    }
    return phases;
}

}  // namespace imbe
