// A voice frame as its quantiser values, and its way from there to the bits on the air (TIA-102.BABA).
#pragma once

#include <cstdint>
#include <vector>

#include "transmitter/Phase1.h"

namespace tx {

// b0..b(L+1): pitch, voicing, gain, and L - 1 coefficients of the spectrum's shape.
using ImbeCodes = std::vector<uint32_t>;

// For b0 from 0 to 207.
double ImbePitchHz(uint32_t b0);
int ImbeHarmonicCount(uint32_t b0);
// How many bits each of the codes has.
std::vector<int> ImbeCodeWidths(uint32_t b0);

// The 88 information bits u0..u7.
Bits PrioritiseImbeCodes(const ImbeCodes& codes);

// The 144 coded and interleaved bits.
ImbeFrame BuildImbeFrame(const ImbeCodes& codes);

}  // namespace tx
