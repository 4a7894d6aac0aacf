/*
 * Converts between numbers, strings of single bits and four-level symbols. AppendField writes a
 * number and ReadField gets it back; ToSymbols pairs bits up and ToBits splits the pairs again. In
 * a pair, the first bit is the sign and the second picks the outer level.
 */
#include "transmitter/Bits.h"

#include <algorithm>
#include <cstdlib>
#include <random>

namespace tx {
namespace {

int8_t SymbolOf(bool negative, bool outer) {
    return static_cast<int8_t>((negative ? -1 : 1) * (outer ? 3 : 1));
}

}  // namespace

void AppendField(Bits& bits, uint64_t value, size_t width) {
    while (width-- > 0) {
        // A shift by 64 or more is undefined, so those places get 0: a width of 72 gives eight
        // zeros, then the value.
        bits.push_back(width < 64 ? value >> width & 1 : 0);
    }
}

Bits Pack(std::initializer_list<Field> fields) {
    Bits bits;
    for (const Field& field : fields) {
        AppendField(bits, field.value, field.width);
    }
    return bits;
}

uint64_t ReadField(std::span<const uint8_t> bits, size_t first, size_t width) {
    uint64_t value = 0;
    for (const uint8_t bit : bits.subspan(first, width)) {
        value = value << 1 | bit;
    }
    return value;
}

Symbols ToSymbols(std::span<const uint8_t> bits) {
    Symbols symbols(bits.size() / 2);
    for (size_t i = 0; i < symbols.size(); ++i) {
        symbols[i] = SymbolOf(bits[2 * i], bits[2 * i + 1]);
    }
    return symbols;
}

Bits ToBits(std::span<const int8_t> symbols) {
    Bits bits;
    for (const int8_t symbol : symbols) {
        bits.push_back(symbol < 0);
        bits.push_back(std::abs(symbol) == 3);
    }
    return bits;
}

void FlipBit(Symbols& symbols, size_t bit) {
    int8_t& symbol = symbols.at(bit / 2);
    const bool first = bit % 2 == 0;
    // The first bit turns the sign and keeps the level; the second does the reverse. From +3 (01),
    // bit 0 makes -3 (11) and bit 1 makes +1 (00).
    symbol = SymbolOf((symbol < 0) != first, (std::abs(symbol) == 3) == first);
}

Symbols RandomSymbols(size_t count, uint32_t seed) {
    std::mt19937 random(seed);
    Symbols symbols(count);
    std::ranges::generate(symbols, [&] {
        const auto dibit = random();
        return SymbolOf(dibit & 2, dibit & 1);
    });
    return symbols;
}

}  // namespace tx
