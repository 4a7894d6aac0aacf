// Conversions between numbers and bit strings, which are held one bit per byte, most significant bit first.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>

inline constexpr size_t kBitsPerRsSymbol = 6;

constexpr uint32_t Parity(uint64_t word) {
    return static_cast<uint32_t>(std::popcount(word)) & 1;
}

// Up to 64 bits as a number. Only bit 0 of each byte counts.
constexpr uint64_t BitsToNumber(std::span<const uint8_t> bits) {
    uint64_t number = 0;
    for (const uint8_t bit : bits) {
        number = number << 1 | (bit & 1u);
    }
    return number;
}

// A message field of up to 31 bits, from bit `first` to bit `last` inclusive.
constexpr int32_t BitField(std::span<const uint8_t> bits, size_t first, size_t last) {
    return static_cast<int32_t>(BitsToNumber(bits.subspan(first, last - first + 1)));
}

// Fills `symbols`, each from the next six bits.
constexpr void BitsToSymbols6(std::span<const uint8_t> bits, std::span<uint8_t> symbols) {
    for (size_t i = 0; i < symbols.size(); ++i) {
        symbols[i] = static_cast<uint8_t>(BitsToNumber(bits.subspan(i * kBitsPerRsSymbol, kBitsPerRsSymbol)));
    }
}

// Writes six bits for each of `symbols`.
constexpr void SymbolsToBits6(std::span<const uint8_t> symbols, std::span<uint8_t> bits) {
    for (size_t i = 0; i < symbols.size() * kBitsPerRsSymbol; ++i) {
        bits[i] = symbols[i / kBitsPerRsSymbol] >> (kBitsPerRsSymbol - 1 - i % kBitsPerRsSymbol) & 1;
    }
}
