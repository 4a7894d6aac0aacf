// Finds where a word of 63 symbols is wrong, from its syndromes. Shared by the BCH and Reed-Solomon decoders.
// Position 0 is the word's first symbol, the coefficient of x^62.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "p25/fec/Gf64.h"

// Bit i stands for position i.
using PositionSet = uint64_t;

// The element X that stands for a position in the syndromes.
constexpr uint8_t LocatorOf(size_t position) {
    return Gf64::AlphaTo(Gf64::kOrder - 1 - position);
}

// The product of (1 + X x) over the wrong positions.
struct ErrorLocator {
    std::array<uint8_t, Gf64::kOrder + 1> coefficients{1};  // lowest first
    size_t degree = 0;
};

// Berlekamp-Massey: the shortest locator that explains the syndromes.
ErrorLocator FindErrorLocator(std::span<const uint8_t> syndromes);

// Chien search. Nothing when the locator has fewer roots than its degree: the word is beyond repair.
std::optional<PositionSet> FindErrors(const ErrorLocator& locator);
