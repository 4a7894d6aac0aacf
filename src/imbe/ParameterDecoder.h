// Turns a frame's information bits into the speech model. The amplitudes are sent as their difference from a
// prediction, so it remembers the last frame that it decoded.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "imbe/ImbeParams.h"
#include "imbe/QuantiserValues.h"

namespace imbe {

class ParameterDecoder {
public:
    // A set with log amplitudes. Bits that do not describe voice give none, and leave the memory alone.
    std::optional<ImbeParams> Decode(InformationBits bits);

private:
    int16_t PreviousAt(int32_t harmonicQ16) const;
    void AddPrediction(std::span<int16_t> residualsQ11) const;

    std::array<int16_t, kMaxHarmonics> previousLogAmplitudes_{};  // the last one repeated to the end
    int previousHarmonicCount_ = 30;
};

}  // namespace imbe
