// The CRC-CCITT of a Phase 1 trunking block.
#pragma once

#include <cstdint>
#include <span>

// A valid block carries the result in its last two bytes, high byte first.
uint16_t TsbkCrc(std::span<const uint8_t, 10> bytes);
