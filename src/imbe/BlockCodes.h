// The two codes that protect a voice frame. A word has its first bit highest and its parity bits lowest.
// Both codes are perfect: every word is corrected to some code word, and a failure cannot be seen.
#pragma once

#include <cstdint>

namespace imbe {

struct BlockCode {
    int length;
    int parityBits;
    uint32_t (*correct)(uint32_t word);
    // The soft-decision search tries this many of the least reliable bits, at most so many of them together.
    int doubtfulBits;
    int maxFlips;
};

uint32_t CorrectGolay(uint32_t word);
uint32_t CorrectHamming(uint32_t word);

inline constexpr BlockCode kGolay{
    .length = 23, .parityBits = 11, .correct = CorrectGolay, .doubtfulBits = 3, .maxFlips = 3};
inline constexpr BlockCode kHamming{
    .length = 15, .parityBits = 4, .correct = CorrectHamming, .doubtfulBits = 4, .maxFlips = 1};

}  // namespace imbe
