/*
 * Holds a slot's ESS bits from call to call until the data part is full, then decodes them with
 * the parity that the closing burst brings.
 */
#include "p25/phase2/EssAssembler.h"

#include <utility>

#include "p25/fec/Bits.h"
#include "p25/phase2/BurstLayout.h"
#include "p25/phase2/Phase2Codes.h"

std::optional<uint8_t> EssAssembler::AssembleEss(BurstType type, const BurstBits& burst) {
    if (type == BurstType::Voice4) {
        if (count_ < kDataBits) {
            count_ += ReadField(burst, kEssOf4V, std::span(bits_).subspan(count_)).size();
        }
        return std::nullopt;
    }

    // The count is cleared even when it falls short, so a 2V burst after too few 4V bursts drops
    // what they brought and gathering starts afresh.
    if (std::exchange(count_, 0) != kDataBits) {
        return std::nullopt;
    }
    ReadField(burst, kEssOf2V, std::span(bits_).last(kParityBits));
    std::array<uint8_t, kDataBits> data{};
    if (!Phase2RsDecode(bits_, data)) {
        return std::nullopt;
    }
    // The key ID and the message indicator follow, which only a decrypter needs.
    return static_cast<uint8_t>(BitField(data, 0, 7));
}
