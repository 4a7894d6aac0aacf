// Encoders for the channel codes of TIA-102.BAAA (Phase 1) and TIA-102.BBAC (Phase 2).
// The block codes are systematic, and a word's data bits are its most significant.
#pragma once

#include "transmitter/Bits.h"

namespace tx {

// Six-bit symbols of GF(64), one per byte.
using Hexbits = std::vector<uint8_t>;

Hexbits ToHexbits(std::span<const uint8_t> bits);
Bits FromHexbits(std::span<const uint8_t> hexbits);

uint64_t EncodeBch63(uint16_t data);       // (63,16,23)
uint32_t EncodeGolay23(uint32_t data);     // (23,12,7)
uint32_t EncodeGolay24(uint32_t data);     // (24,12,8); with six data bits, the shortened (18,6,8)
uint32_t EncodeHamming15(uint32_t data);   // (15,11,3)
uint32_t EncodeHamming10(uint32_t data);   // (10,6,3)
uint32_t EncodePhase2Duid(uint32_t duid);  // (8,4,4)
uint64_t EncodeIIsch(uint32_t value);      // (40,7,16)

// The data followed by its parity: a word of the length-63 code without the zeros that shorten it.
Hexbits EncodeReedSolomon(std::span<const uint8_t> data, size_t parityCount);

// Rate 1/2: 96 bits and a flushing dibit become 196.
Bits EncodeTrellis(std::span<const uint8_t> bits);
// Puts those 196 bits in the order of sending.
Bits InterleaveTrellis(std::span<const uint8_t> bits);

// All three start from zero and are inverted.
uint32_t Crc12(std::span<const uint8_t> bits);
uint32_t Crc16(std::span<const uint8_t> bits);
uint32_t Crc32(std::span<const uint8_t> bits);

}  // namespace tx
