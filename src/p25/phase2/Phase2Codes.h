// The Reed-Solomon code and the CRC that guard Phase 2 signalling, on bits held one in each byte.
#pragma once

#include <cstdint>
#include <span>

// Both lengths are whole six-bit symbols. They tell how far the (63,35,29) code is shortened and punctured.
// `data` is written only on success.
bool Phase2RsDecode(std::span<const uint8_t> received, std::span<uint8_t> data);

// Whether the last 12 bits are the CRC of those before them.
bool Crc12Check(std::span<const uint8_t> bits);
