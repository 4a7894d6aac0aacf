// The shortened Hamming (10,6,3) code of the Phase 1 link-control and encryption-sync words.
#pragma once

#include <cstdint>

// The 6 data bits (bits 9 to 4) of a 10-bit word, with one wrong bit corrected.
uint8_t Hamming10Decode(uint32_t word);
