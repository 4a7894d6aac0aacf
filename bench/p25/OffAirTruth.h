// What an ideal receiver knows of the off-air recording, learnt from its clean audio: the true instant of
// every symbol of every LDU, and the voice bits each LDU carries (the clean audio's voice frames decode
// with no bit in error, so they are the truth).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "transmitter/Bits.h"

struct OffAirLdu {
    std::vector<double> symbolTimes;  // in samples of the recording, from the first symbol of the sync
    std::vector<tx::Bits> voice;      // the 88 bits of each of its nine voice frames
};

struct OffAirTruth {
    std::vector<OffAirLdu> ldus;
    std::vector<double> samplesPerSymbol;  // of each call
    size_t bitsCorrected = 0;              // by the voice frames' codes in the clean audio
};

OffAirTruth FindOffAirTruth(std::span<const float> clean);

// The Phase 1 sync, as sent.
std::array<int8_t, 24> Phase1SyncSymbols();

// A sync is found where its likeness passes this.
inline constexpr double kSyncFound = 0.95;

// How much the values at `first`, `first + step`, ... look like the Phase 1 sync: their correlation with
// it, 1 for a perfect match.
double SyncLikeness(std::span<const float> values, size_t first, size_t step);
