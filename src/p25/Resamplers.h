// The engine's two kinds of resampler. Each filter keeps its duration, and so its response, whatever the
// ratio of the rates; an awkward ratio therefore takes a long filter.
#pragma once

#include <cstdint>

#include "dsp/TFIR_F32.h"

inline constexpr uint32_t kWorkingRateHz = 96000;
inline constexpr uint32_t kVoiceRateHz = 8000;

// False for a host rate that is absurd, or that needs filters of an unreasonable size.
bool CanServeRate(uint32_t hostRateHz);

inline constexpr uint32_t kPhase1SymbolRateHz = 4800;
inline constexpr uint32_t kPhase2SymbolRateHz = 6000;

// A decoder's input filter: its cut-off as a share of its symbol rate, and its length in taps at a host rate
// of 96 kHz. Longer filters reject more of the noise beside the signal.
struct InputFilter {
    uint32_t symbolRateHz;
    double cutoffPerSymbolRate;
    uint32_t taps;
};

inline constexpr InputFilter kPhase1InputFilter = {
    .symbolRateHz = kPhase1SymbolRateHz, .cutoffPerSymbolRate = 0.5, .taps = 64};
// The raised cosine of the four-level signal reaches to 0.6 of the symbol rate. A cut-off nearer to it leaves
// the symbols less of each other, and a longer filter keeps the noise beyond it out.
inline constexpr InputFilter kPhase2OutboundInputFilter = {
    .symbolRateHz = kPhase2SymbolRateHz, .cutoffPerSymbolRate = 0.55, .taps = 96};
// H-CPM is narrower: a sharper filter keeps out more noise and costs its symbols nothing.
inline constexpr InputFilter kPhase2InboundInputFilter = {
    .symbolRateHz = kPhase2SymbolRateHz, .cutoffPerSymbolRate = 0.5, .taps = 128};
inline constexpr uint32_t kLongestInputFilterTaps = kPhase2InboundInputFilter.taps;

// Both throw std::bad_alloc when there is no memory for the filter.
// From the host's rate to the working rate.
void SetupInputResampler(TFIR_F32& filter, uint32_t hostRateHz, const InputFilter& shape);
// From the voice rate to the host's rate.
void SetupOutputResampler(TFIR_F32& filter, uint32_t hostRateHz);
