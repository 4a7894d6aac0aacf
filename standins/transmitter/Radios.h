// Phase 2 inbound as two subscriber radios send it: each time slot is a radio of its own, with its own
// deviation, its own tuning error and its own timing against the base station's clock.
#pragma once

#include <array>

#include "transmitter/Modulator.h"

namespace tx {

struct Radio {
    double deviation = 1;      // times the channel's level
    double offset = 0;         // added while the radio sends, as a share of the channel's level
    double delaySymbols = 0;   // how much later than the channel's clock its bursts come
    double clockErrorPpm = 0;  // against the channel's clock: above 0 its bursts come ever earlier
};

// Time slot 1's radio first.
using Radios = std::array<Radio, 2>;

// The time slot whose radio sends symbol n of a superframe's weave.
size_t SlotOfSymbol(size_t n);

// `symbols` as Superframes wove them inbound. The channel's level, offset and noise apply to both radios,
// its offset and noise also where neither sends.
std::vector<float> ModulateRadios(std::span<const int8_t> symbols, const Channel& channel,
                                  const Radios& radios);

// Where ModulateRadios centres symbol n, in samples of its audio.
double SymbolSample(size_t n, const Channel& channel, const Radios& radios);

}  // namespace tx
