// Strings of bits and of four-level symbols, from which the transmitter builds everything.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

namespace tx {

// One bit per byte, in the order of sending. Numbers go most significant bit first.
using Bits = std::vector<uint8_t>;

// +1, +3, -1 and -3 for the dibits 00, 01, 10 and 11; 0 where there is no carrier.
using Symbols = std::vector<int8_t>;

// Appends any range to a vector of bits, symbols or samples.
template <class T, class Range>
void Append(std::vector<T>& to, const Range& more) {
    to.insert(to.end(), more.begin(), more.end());
}

struct Field {
    uint64_t value;
    size_t width;  // beyond 64 bits, zeros lead
};

void AppendField(Bits& bits, uint64_t value, size_t width);
Bits Pack(std::initializer_list<Field> fields);
uint64_t ReadField(std::span<const uint8_t> bits, size_t first, size_t width);

Symbols ToSymbols(std::span<const uint8_t> bits);
Bits ToBits(std::span<const int8_t> symbols);

// Damages one bit. Symbol n carries bits 2n and 2n + 1.
void FlipBit(Symbols& symbols, size_t bit);

// Traffic that means nothing, the same for the same seed.
Symbols RandomSymbols(size_t count, uint32_t seed = 1);

}  // namespace tx
