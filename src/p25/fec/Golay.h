// The Golay (23,12,7) code, and the (18,6,8) code of the Phase 1 header that is made from it.
// The data comes first, in the high bits. Three wrong bits are corrected; more give wrong data unnoticed.
#pragma once

#include <cstdint>

// The 11-bit remainder of a 23-bit word by the generator.
uint32_t GolaySyndrome(uint32_t word);

// The nearest 23-bit code word. Its data is in bits 22 to 11.
uint32_t Golay23Correct(uint32_t word);

// The 6 data bits of an 18-bit word.
uint8_t Golay18Decode(uint32_t word);
