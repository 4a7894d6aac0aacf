// No phases are sent. They are made up from the slopes of the spectral envelope, much as a minimum-phase
// vocal tract would have them, which sounds less buzzy than harmonics that all peak together.
#pragma once

#include "imbe/ImbeParams.h"

namespace imbe {

// From a set with log amplitudes. The phases above its last harmonic are 0.
HarmonicPhases RegeneratePhases(const ImbeParams& set);

}  // namespace imbe
