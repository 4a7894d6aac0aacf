// The unvoiced part of the sound: white noise, given each unvoiced harmonic's level band by band in its
// spectrum, and overlapped from chunk to chunk.
#pragma once

#include <array>
#include <cstdint>

#include "imbe/Chunk.h"
#include "imbe/ImbeParams.h"
#include "imbe/PseudoRandom.h"

namespace imbe {

class UnvoicedSynthesizer {
public:
    void AddTo(Chunk chunk, const ImbeParams& set);

private:
    static constexpr int kLog2FftSize = 8;
    static constexpr int kFftSize = 1 << kLog2FftSize;

    // A set's noise sounds from the start of this chunk's fade to the end of the next one's. Sample i of that
    // time, counted from the start of this chunk, is at i modulo the size.
    using Block = std::array<int16_t, kFftSize>;

    Block NextNoise(int chunkLength);
    void OverlapAdd(Chunk chunk, const Block& block, int exponent);

    PseudoRandom noise_{0};
    std::array<int16_t, kFadeLength> noiseTail_{};  // two blocks fade over the same noise, so the level holds
    std::array<int16_t, kFadeEnd> overlap_{};
    int overlapExponent_ = 0;
};

}  // namespace imbe
