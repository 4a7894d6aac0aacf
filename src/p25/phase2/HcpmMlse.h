// The sequence detector of the Phase 2 inbound signal. An H-CPM pulse is so wide that a sample taken between
// two symbols is their sum, so each decision depends on the one before.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "p25/phase2/Burst.h"

// A state is the last symbol, coded as its dibit: 0 for +1, 1 for +3, 2 for -1, 3 for -3.
class HcpmMlse {
public:
    HcpmMlse() { BuildTable(0.5); }

    // `scale` is the sample between two +1 symbols, less `offset`.
    void BuildTable(double scale, double offset = 0);

    // Decides one symbol for each sample of a burst, at most a burst's: the ramp, and then the sequence
    // that fits best, traced back from its end. Returns how badly it fits after the ramp, as a sum of squared
    // errors.
    double Run(std::span<const float> samples, std::span<uint8_t> decisions);

    // While the transmitter's power ramps up the samples are worthless. So many symbols are decided as the
    // ramp's alternation whatever the samples: the ramp's and the one after it, which a MAC burst's sync
    // begins.
    static constexpr size_t kSymbolsTakenAsRamp = kRampSymbols + 1;

private:
    static constexpr size_t kStates = 4;
    using PerState = std::array<double, kStates>;
    using PerTransition = std::array<PerState, kStates>;  // by new state, then by old state

    using Survivors = std::array<uint8_t, kStates>;  // by new state, the old state that it came from

    void Reset();
    PerTransition SquaredErrors(double sample) const;
    Survivors AddCompareSelect(const PerTransition& costs);
    void TraceBack(size_t count, std::span<uint8_t> decisions) const;

    PerTransition expected_{};
    PerState metrics_{};
    std::array<Survivors, kBurstSymbols> survivors_{};
};
