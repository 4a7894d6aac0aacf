/*
 * Packs bits into six-bit symbols for the Reed-Solomon decoder and unpacks its result, and checks
 * a CRC by dividing message and CRC together.
 */
#include "p25/phase2/Phase2Codes.h"

#include "p25/fec/Bits.h"
#include "p25/fec/ReedSolomon63.h"

bool Phase2RsDecode(std::span<const uint8_t> received, std::span<uint8_t> data) {
    // Both arrays have room for the full code, and only their front is used: an ESS of 264 bits
    // fills 44 symbols and yields 16.
    std::array<uint8_t, ReedSolomon63::kLength> receivedStorage{};
    std::array<uint8_t, ReedSolomon63::kLength> dataStorage{};
    const auto receivedSymbols = std::span(receivedStorage).first(received.size() / kBitsPerRsSymbol);
    const auto dataSymbols = std::span(dataStorage).first(data.size() / kBitsPerRsSymbol);

    BitsToSymbols6(received, receivedSymbols);
    if (!Phase2Rs.DecodeShortened(receivedSymbols, dataSymbols)) {
        return false;
    }
    SymbolsToBits6(dataSymbols, data);
    return true;
}

bool Crc12Check(std::span<const uint8_t> bits) {
    constexpr size_t kCrcBits = 12;
    constexpr uint32_t kGenerator = 0x1897;  // x^12 + x^11 + x^7 + x^4 + x^2 + x + 1
    uint32_t remainder = 0;
    for (const uint8_t bit : bits) {
        remainder = remainder << 1 | bit;
        // Once the remainder reaches bit 12, the generator's own top bit clears it again.
        if (remainder >> kCrcBits) {
            remainder ^= kGenerator;
        }
    }
    // The CRC is sent complemented, so a good PDU leaves all ones.
    return remainder == (1u << kCrcBits) - 1;
}
