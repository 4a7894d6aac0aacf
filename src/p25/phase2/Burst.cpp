#include "p25/phase2/Burst.h"

#include <algorithm>

#include "p25/fec/Bits.h"

namespace {

constexpr std::array<uint8_t, 16> DuidTableInit() {
    // For each bit of the code word, the first one first: the DUID bits whose parity it is.
    constexpr std::array<uint8_t, 8> kGeneratorRows = {0x8, 0x4, 0x2, 0x1, 0xE, 0xB, 0x7, 0xD};
    std::array<uint8_t, 16> codeWords{};
    for (size_t duid = 0; duid < codeWords.size(); ++duid) {
        for (const uint8_t row : kGeneratorRows) {
            codeWords[duid] = static_cast<uint8_t>(codeWords[duid] << 1 | Parity(duid & row));
        }
    }
    return codeWords;
}

constexpr std::array<uint8_t, 16> kDuidCodeWords = DuidTableInit();

}  // namespace

BurstType DecodeDuid(uint8_t codeWord) {
    switch (std::ranges::find(kDuidCodeWords, codeWord) - kDuidCodeWords.begin()) {
    case 0:
        return BurstType::Voice4;
    case 3:
        return BurstType::ScrambledSacch;
    case 6:
        return BurstType::Voice2;
    case 9:
        return BurstType::ScrambledFacch;
    case 12:
        return BurstType::Sacch;
    case 15:
        return BurstType::Facch;
    default:
        return BurstType::None;
    }
}
