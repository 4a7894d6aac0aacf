// The off-air Phase 1 recording with noise added: the share of its clean decode's call records that the
// decoder still reports. The clean decode is the truth, so the ideal share is 1 throughout.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "SensitivityCurve.h"

// Empty where the recording is absent.
std::optional<Curve> OffAirCurve();

// Without noise, resampled to each rate: which of the clean decode's records are lost, counted from 0.
// Empty where the recording is absent.
enum class Resampling { StraightLines, Filter };
struct OffAirAtRate {
    uint32_t rateHz;
    size_t records;
    std::vector<size_t> lost;
};
std::vector<OffAirAtRate> OffAirAtRates(const std::vector<uint32_t>& ratesHz, Resampling resampling);
