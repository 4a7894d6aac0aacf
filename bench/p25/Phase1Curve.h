// Phase 1 under noise: the share of a call's LDUs that the decoder reports, beside the share of voice frames
// that an ideal receiver gets right after the voice frames' own error correction.
#pragma once

#include <cstdint>
#include <vector>

#include "SensitivityCurve.h"

Curve Phase1Curve();

// Without noise, at each rate: how many of the headers and LDUs sent were reported, and which frames of the
// first call were lost.
struct RateResult {
    uint32_t rateHz;
    size_t headersSent, headersReported;
    size_t ldusSent, ldusReported;
    std::vector<size_t> lostOfFirstCall;  // indices of frames, 0 the header
};
std::vector<RateResult> Phase1AtRates(const std::vector<uint32_t>& ratesHz);
