// The steps that prepare a freshly decoded set's amplitudes for synthesis, in their order.
// Energies are in units of the PCM's full scale squared.
#pragma once

#include "imbe/ErrorControl.h"
#include "imbe/ImbeParams.h"

namespace imbe {

inline constexpr BlockFloat16 kInitialEnergy{18750, -13};  // 75000 squared steps of the PCM

void ConvertToLinear(ImbeParams& set);

// Sharpens the formants and keeps the frame's energy, which it also enters in the long-term average.
void EnhanceAmplitudes(ImbeParams& set, BlockFloat16& averageEnergy);

// Softens what undetected bit errors do: after errors, harmonics too loud to be noise become voiced. The sum
// of the amplitudes is limited in every frame.
void SmoothAmplitudes(ImbeParams& set, BlockFloat16 averageEnergy, const ErrorRecord& errors);

}  // namespace imbe
