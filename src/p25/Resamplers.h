// The engine's two kinds of resampler. Each filter keeps its duration, and so its response, whatever the
// ratio of the rates; an awkward ratio therefore takes a long filter.
#pragma once

#include <cstdint>

#include "dsp/TFIR_F32.h"

inline constexpr uint32_t kWorkingRateHz = 96000;
inline constexpr uint32_t kVoiceRateHz = 8000;

// False for a host rate that is absurd, or that needs filters of an unreasonable size.
bool CanServeRate(uint32_t hostRateHz);

// Both throw std::bad_alloc when there is no memory for the filter.
// From the host's rate to the working rate.
void SetupInputResampler(TFIR_F32& filter, uint32_t hostRateHz, uint32_t cutoffHz);
// From the voice rate to the host's rate.
void SetupOutputResampler(TFIR_F32& filter, uint32_t hostRateHz);
