// One frame of the speech model: a fundamental, and for each of its harmonics an amplitude and whether it is
// a tone or a band of noise. Harmonic l has index l - 1.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "imbe/kernel/BlockFloat.h"
#include "imbe/kernel/CosTable.h"

namespace imbe {

inline constexpr int kMinHarmonics = 9;
inline constexpr int kMaxHarmonics = 56;

// Log amplitudes are log2 in Q11, and stay within about +-15.
inline constexpr int kLogIntegerBits = 4;
inline constexpr int kLogFractionBits = 11;
inline constexpr int16_t kMinLogAmplitude = -30720;
inline constexpr int16_t kMaxLogAmplitude = 30719;

// Phases are cycles in Q15.
using HarmonicPhases = std::array<int16_t, kMaxHarmonics>;

struct ImbeParams {
    int harmonicCount = 0;       // L
    int16_t fundamentalQ19 = 0;  // cycles per sample

    // Log amplitudes as decoded. For synthesis they become linear: mantissa x 2^amplitudeExponent steps of
    // the PCM, which read as a BlockFloat16 is the share of full scale.
    std::array<int16_t, kMaxHarmonics> amplitudes{};
    int amplitudeExponent = 0;

    std::array<bool, kMaxHarmonics> voiced{};

    std::span<int16_t> Amplitudes() { return std::span(amplitudes).first(harmonicCount); }
    std::span<const int16_t> Amplitudes() const { return std::span(amplitudes).first(harmonicCount); }

    // The cosine of harmonic l's advance in one sample.
    int16_t CosineOf(int l) const { return FxCos((l * fundamentalQ19) >> (19 - kCosTableBits)); }
};

}  // namespace imbe
