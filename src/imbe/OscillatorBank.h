// The lowest voiced harmonics, where the ear follows the pitch. Each has an oscillator that glides from one
// parameter set to the next.
#pragma once

#include <array>
#include <cstdint>

#include "imbe/Chunk.h"
#include "imbe/ImbeParams.h"

namespace imbe {

class OscillatorBank {
public:
    static constexpr int kHarmonics = 7;

    // `endPhases` are those that the current set's harmonics have at the end of the chunk.
    void AddTo(Chunk chunk, const ImbeParams& previous, const ImbeParams& current,
               const HarmonicPhases& endPhases);

private:
    std::array<int16_t, kHarmonics> phasesQ15_{};  // where the last chunk left them
};

}  // namespace imbe
