// Turns symbols into what a receiver's FM discriminator makes of them.
#pragma once

#include "transmitter/Bits.h"

namespace tx {

enum class Modulation {
    C4fm,    // Phase 1, 4800 symbols per second
    HDqpsk,  // Phase 2 outbound, 6000
    HCpm,    // Phase 2 inbound, 6000
};

// All that lies between the transmitter and the decoder.
struct Channel {
    uint32_t rateHz = 48000;
    double level = 0.25;       // the value of a long run of +3
    double offset = 0;         // a tuning error adds this to every sample
    double noise = 0;          // the r.m.s. value of white Gaussian noise
    double clockErrorPpm = 0;  // above 0, the transmitter's clock is fast
    uint32_t noiseSeed = 1;
};

// The audio begins and ends with this many symbols' time without a signal, in which the pulses die away and
// a decoder's filters empty. The first symbol is centred at the end of that time.
inline constexpr size_t kQuietSymbols = 48;

// A transmitter whose timing is late by `delaySymbols` against the channel's clock sends its symbols that
// much later.
std::vector<float> Modulate(std::span<const int8_t> symbols, Modulation modulation,
                            const Channel& channel = {}, double delaySymbols = 0);

// Where Modulate centres symbol n of its input, in samples of its audio: the truth that a receiver's timing
// is measured against.
double SymbolSample(size_t n, Modulation modulation, const Channel& channel = {});

// The channel's offset and noise alone.
std::vector<float> Quiet(double seconds, const Channel& channel = {});

}  // namespace tx
