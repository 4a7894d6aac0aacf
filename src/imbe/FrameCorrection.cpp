/*
 * Turns a received frame of hard or soft bits into its information bits, in place. The bits are
 * first copied into code order, since the output overwrites them. The first word is corrected as
 * it stands, because its information seeds the sequence that must be removed from the other words
 * before they can be corrected.
 */
#include "imbe/FrameCorrection.h"

#include <algorithm>

#include "imbe/PseudoRandom.h"
#include "imbe/SoftDecision.h"

namespace imbe {
namespace {

constexpr size_t kGolayWords = 4;
constexpr int kUnprotectedBits = 7;

using SoftFrame = std::array<uint8_t, ImbeFrameIo::kCodedBits>;

SoftFrame Deinterleave(std::span<const uint8_t> received, uint8_t sureOne) {
    // Received bits run in rows of 12, and each row lands two places beyond the one before: bit
    // 13, in row 1 and column 1, goes to 24 + 2 = 26. The twelve starts are the even and odd
    // halves of six stretches of 24, so each place is written once.
    constexpr std::array<uint8_t, 12> kFirstPositions{0, 24, 48, 72, 96, 120, 25, 1, 73, 49, 121, 97};
    SoftFrame values{};
    for (size_t i = 0; i < received.size(); ++i) {
        const size_t row = i / kFirstPositions.size();
        values[kFirstPositions[i % kFirstPositions.size()] + 2 * row] = received[i] & sureOne;
    }
    return values;
}

// The sequence depends on u0. A wrong u0 thus fills the other words with errors, which gives it away.
void Demodulate(std::span<uint8_t> values, uint32_t u0, uint8_t sureOne) {
    PseudoRandom sequence(static_cast<uint16_t>(16 * u0));
    for (uint8_t& value : values) {
        // XOR with a sure one mirrors a soft value and keeps its confidence: with 3 bits, 6
        // becomes 1.
        value ^= (sequence.Next() >> 15) * sureOne;
    }
}

// Returns what is left of `out`.
std::span<uint8_t> WriteBits(std::span<uint8_t> out, uint32_t value, int count) {
    for (int i = 0; i < count; ++i) {
        out[i] = value >> (count - 1 - i) & 1;
    }
    return out.subspan(count);
}

}  // namespace

Corrections CorrectFrame(std::span<uint8_t, ImbeFrameIo::kCodedBits> bits, int softWidth) {
    const auto sureOne = static_cast<uint8_t>((1 << softWidth) - 1);
    SoftFrame values = Deinterleave(bits, sureOne);
    std::span<uint8_t> unread = values;
    std::span<uint8_t> unwritten = bits;

    Corrections corrections;
    for (size_t i = 0; i < kCodeWords; ++i) {
        const BlockCode& code = i < kGolayWords ? kGolay : kHamming;
        const DecodedWord word = DecodeWord(code, unread.first(code.length), softWidth);
        unread = unread.subspan(code.length);
        if (i == 0) {
            Demodulate(unread.first(unread.size() - kUnprotectedBits), word.information, sureOne);
        }
        unwritten = WriteBits(unwritten, word.information, code.length - code.parityBits);
        corrections.perWord[i] = static_cast<int16_t>(word.correctedBits);
        corrections.softMetric =
            static_cast<int16_t>(std::min(corrections.softMetric + word.distance, INT16_MAX));
    }
    WriteBits(unwritten, HardDecisions(unread, softWidth), kUnprotectedBits);
    return corrections;
}

}  // namespace imbe
