// The off-air Phase 1 recording with noise added: the share of its clean decode's call records that the
// decoder still reports, beside the share of voice frames that an ideal receiver gets right after their
// error correction. The clean audio is the truth: it gives the ideal receiver its symbol instants and the
// voice bits.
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
