/*
 * Turns the eight DUID bits of a burst into its type through a table of code words built at
 * compile time; the tolerant decoder hands its corrected word to the exact one.
 */
#include "p25/phase2/Burst.h"

#include <algorithm>
#include <bit>

#include "p25/fec/Bits.h"

namespace {

constexpr std::array<uint8_t, 16> DuidTableInit() {
    // For each bit of the code word, the first one first: the DUID bits whose parity it is.
    constexpr std::array<uint8_t, 8> kGeneratorRows = {0x8, 0x4, 0x2, 0x1, 0xE, 0xB, 0x7, 0xD};
    std::array<uint8_t, 16> codeWords{};
    for (size_t duid = 0; duid < codeWords.size(); ++duid) {
        for (const uint8_t row : kGeneratorRows) {
            // DUID 6 gives 0110 from the first four rows and 0101 from the others, so 0x65.
            codeWords[duid] = static_cast<uint8_t>(codeWords[duid] << 1 | Parity(duid & row));
        }
    }
    return codeWords;
}

constexpr std::array<uint8_t, 16> kDuidCodeWords = DuidTableInit();

// The DUID values in use; the other ten are reserved.
enum Duid : ptrdiff_t {
    kVoice4Duid = 0,
    kScrambledSacchDuid = 3,
    kVoice2Duid = 6,
    kScrambledFacchDuid = 9,
    kSacchDuid = 12,
    kFacchDuid = 15,
};

}  // namespace

BurstType DecodeDuid(uint8_t codeWord) {
    // A word that is not in the table gives index 16, which ends in the default as the reserved
    // values do.
    switch (std::ranges::find(kDuidCodeWords, codeWord) - kDuidCodeWords.begin()) {
    case kVoice4Duid:
        return BurstType::Voice4;
    case kScrambledSacchDuid:
        return BurstType::ScrambledSacch;
    case kVoice2Duid:
        return BurstType::Voice2;
    case kScrambledFacchDuid:
        return BurstType::ScrambledFacch;
    case kSacchDuid:
        return BurstType::Sacch;
    case kFacchDuid:
        return BurstType::Facch;
    default:
        return BurstType::None;
    }
}

BurstType DecodeMacDuid(uint8_t codeWord) {
    for (const ptrdiff_t duid : {kSacchDuid, kFacchDuid, kScrambledSacchDuid, kScrambledFacchDuid}) {
        // Two code words differ in at least four bits, so at most one matches here, whatever the
        // order, and two wrong bits give None.
        if (std::popcount(static_cast<uint8_t>(codeWord ^ kDuidCodeWords[duid])) <= 1) {
            return DecodeDuid(kDuidCodeWords[duid]);
        }
    }
    return BurstType::None;
}
