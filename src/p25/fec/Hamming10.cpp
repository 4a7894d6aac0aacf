/*
 * Runs four parity checks over a 10-bit word, uses their results as the index of the bit to flip,
 * and returns the six bits above the parity.
 */
#include "p25/fec/Hamming10.h"

#include <array>

#include "p25/fec/Bits.h"

namespace {

constexpr std::array<uint32_t, 4> kParityChecks = {0x398, 0x354, 0x2E2, 0x1E1};

constexpr int kNone = -1;
// Bit 6 is in the last three checks only, so its syndrome is 0111 and entry 7 names it.
constexpr std::array<int, 16> kWrongBitBySyndrome = {kNone, 0,     1,     5, 2, kNone, kNone, 6,
                                                     3,     kNone, kNone, 7, 4, 8,     9,     0};

}  // namespace

uint8_t Hamming10Decode(uint32_t word) {
    uint32_t syndrome = 0;
    for (const uint32_t check : kParityChecks) {
        syndrome = syndrome << 1 | Parity(word & check);
    }
    if (const int wrongBit = kWrongBitBySyndrome[syndrome]; wrongBit != kNone) {
        word ^= 1u << wrongBit;
    }
    return word >> kParityChecks.size() & 0x3F;
}
