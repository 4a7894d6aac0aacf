// The voiced harmonics above those that have oscillators, all at once: one pitch period from an inverse FFT,
// played round and round. Each parameter set's period fades into the next one's.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "imbe/Chunk.h"
#include "imbe/ImbeParams.h"

namespace imbe {

class Wavetable {
public:
    // `endPhases` are those that the set's harmonics have at the end of the chunk.
    void AddTo(Chunk chunk, const ImbeParams& set, const HarmonicPhases& endPhases);

private:
    static constexpr int kLog2Size = 7;
    static constexpr int kSize = 1 << kLog2Size;

    void Build(const ImbeParams& set, const HarmonicPhases& phases);
    // `time` is that of the first sample, counted from the chunk boundary at which the table is at its start.
    void Play(std::span<int32_t> samples, int time, int gainQ15, int gainStepQ15) const;

    std::array<int16_t, kSize + 1> period_{};  // the first entry again at the end, for the interpolation
    int exponent_ = kSilentExponent;
    int32_t stepQ16_ = 0;  // entries per sample
};

}  // namespace imbe
