// Decodes one code word from soft values. Where the hard decisions are in error, it also tries them with
// their least reliable bits flipped, and takes the code word nearest to what was received (Chase's search).
#pragma once

#include <cstdint>
#include <span>

#include "imbe/BlockCodes.h"

namespace imbe {

struct DecodedWord {
    uint32_t information;
    int correctedBits;
    int32_t distance;  // sum of squares, from the soft values; 0 when there was no search
};

// The top bit of each value, the first one highest.
uint32_t HardDecisions(std::span<const uint8_t> values, int softWidth);

// `values` holds code.length values below 2^softWidth. Hard bits (width 1) are never searched.
DecodedWord DecodeWord(const BlockCode& code, std::span<const uint8_t> values, int softWidth);

}  // namespace imbe
