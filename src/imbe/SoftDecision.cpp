/*
 * Corrects one received code word, using how sure each bit is when that is known. DecodeWord first
 * corrects the plain hard decisions. If the values are soft and that changed something, it ranks
 * the bits by doubt, flips small groups of the weakest, corrects again, and keeps the result with
 * the least squared distance.
 */
#include "imbe/SoftDecision.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstdlib>

namespace imbe {
namespace {

// One bit of the word in each mask, the least reliable first.
using DoubtfulBits = std::array<uint32_t, std::max(kGolay.doubtfulBits, kHamming.doubtfulBits)>;

int ValueOfBit(std::span<const uint8_t> values, size_t bit) {
    return values[values.size() - 1 - bit];
}

// Of equally reliable bits, the lower one is taken.
DoubtfulBits LeastReliable(std::span<const uint8_t> values, int sureOne) {
    DoubtfulBits masks{};
    uint32_t taken = 0;
    for (uint32_t& mask : masks) {
        int least = INT_MAX;
        for (size_t bit = 0; bit < values.size(); ++bit) {
            // Twice the distance from the midpoint, which keeps it whole: at width 4, values 7 and
            // 8 score 1, while 0 and 15 score 15.
            const int reliability = std::abs(2 * ValueOfBit(values, bit) - sureOne);
            if (reliability < least && (taken >> bit & 1) == 0) {
                least = reliability;
                mask = 1U << bit;
            }
        }
        taken |= mask;
    }
    return masks;
}

uint32_t Flips(const DoubtfulBits& masks, uint32_t choice) {
    uint32_t flips = 0;
    for (size_t i = 0; i < masks.size(); ++i) {
        flips |= (choice >> i & 1) * masks[i];
    }
    return flips;
}

int32_t Distance(uint32_t word, std::span<const uint8_t> values, int sureOne) {
    int32_t sum = 0;
    for (size_t bit = 0; bit < values.size(); ++bit) {
        const int difference = ValueOfBit(values, bit) - ((word >> bit & 1) != 0 ? sureOne : 0);
        sum += difference * difference;
    }
    return sum;
}

}  // namespace

uint32_t HardDecisions(std::span<const uint8_t> values, int softWidth) {
    uint32_t word = 0;
    for (const uint8_t value : values) {
        word = word << 1 | (value >> (softWidth - 1) & 1);
    }
    return word;
}

DecodedWord DecodeWord(const BlockCode& code, std::span<const uint8_t> values, int softWidth) {
    const uint32_t hard = HardDecisions(values, softWidth);
    uint32_t best = code.correct(hard);
    int32_t bestDistance = 0;

    // When the hard word is already a code word, each soft value lies nearer to its own bit than
    // to the other one, so no other code word can be closer and the search is skipped.
    if (softWidth > 1 && best != hard) {
        const int sureOne = (1 << softWidth) - 1;
        const DoubtfulBits doubtful = LeastReliable(values, sureOne);
        bestDistance = Distance(best, values, sureOne);
        // Choice 5, binary 101, flips the least reliable bit and the third. Choice 0 is the plain
        // correction that `best` starts from.
        for (uint32_t choice = 1; choice < 1U << code.doubtfulBits; ++choice) {
            if (std::popcount(choice) > code.maxFlips) {
                continue;
            }
            const uint32_t candidate = code.correct(hard ^ Flips(doubtful, choice));
            const int32_t distance = Distance(candidate, values, sureOne);
            if (distance < bestDistance) {
                best = candidate;
                bestDistance = distance;
            }
        }
    }
    // The count is against the unflipped hard word, so flips that survive into the result are
    // included.
    return {best >> code.parityBits, std::popcount(best ^ hard), bestDistance};
}

}  // namespace imbe
