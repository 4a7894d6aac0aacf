// The binary BCH (63,16,23) code of the Phase 1 network ID.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

inline constexpr size_t kNidDibits = 32;

// Corrects up to 11 wrong bits in the dibits (0 to 3) of a network ID. The 64th bit, an overall parity, is
// ignored. On success the first 31 dibits are corrected in place and the last becomes 0; on failure none
// changes. `errorCount` is set either way, to the number of errors that the syndromes indicate.
bool Bch63Decode(std::span<uint8_t, kNidDibits> dibits, int& errorCount);
