/*
 * Classifies a 40-bit word by the number of bits in which it differs from the one sync word, or
 * from a table of 128 code words built at compile time, where a code word's index is its value.
 */
#include "p25/phase2/Isch.h"

#include <algorithm>
#include <array>
#include <bit>

namespace {

constexpr uint64_t kSIschWord = 0x575D57F7FF;
constexpr int kMaxSIschErrors = 2;
constexpr int kMaxIIschErrors = 14;

using IIschTable = std::array<uint64_t, 128>;

constexpr IIschTable IIschTableInit() {
    constexpr uint64_t kCoset = 0x184229D461;
    // For each bit of the value, the lowest first.
    constexpr std::array<uint64_t, 7> kGenerator = {0x00343D8597, 0x0058CBAA4E, 0x009DA3A171, 0x09048D9B72,
                                                    0x020807F7FF, 0x0C00DED18E, 0x100F4B1758};
    IIschTable codeWords{};
    for (size_t value = 0; value < codeWords.size(); ++value) {
        codeWords[value] = kCoset;
        for (size_t bit = 0; bit < kGenerator.size(); ++bit) {
            // Value 5, binary 101, becomes the coset word with the first and third generators
            // added.
            codeWords[value] ^= value >> bit & 1 ? kGenerator[bit] : 0;
        }
    }
    return codeWords;
}

constexpr IIschTable kIIschCodeWords = IIschTableInit();

}  // namespace

bool IsSIsch(uint64_t word) {
    return std::popcount(word ^ kSIschWord) <= kMaxSIschErrors;
}

std::optional<IIsch> DecodeIIsch(uint64_t word) {
    const auto distance = [word](uint64_t codeWord) { return std::popcount(word ^ codeWord); };
    const auto nearest = std::ranges::min_element(kIIschCodeWords, {}, distance);
    if (distance(*nearest) > kMaxIIschErrors) {
        return std::nullopt;
    }
    const auto value = static_cast<int>(nearest - kIIschCodeWords.begin());
    // Bits 5 and 6 hold the channel and bits 3 and 4 the location; the lowest three are dropped.
    // Value 40 gives channel 1 and location 1.
    return IIsch{.channel = value >> 5, .location = value >> 3 & 3};
}
