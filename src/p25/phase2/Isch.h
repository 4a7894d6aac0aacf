// The inter-slot signalling channel of the outbound signal: 40 bits across each boundary between bursts.
// It holds either the sync word (S-ISCH) or a code word that tells its place in the superframe (I-ISCH).
#pragma once

#include <cstdint>
#include <optional>

inline constexpr int kIschSymbols = 20;

struct IIsch {
    int channel;   // 0 or 1: which of two I-ISCHs in a row this is
    int location;  // 0 to 2: which third of the superframe it is in

    bool operator==(const IIsch&) const = default;
};

// The word's first bit is bit 39.
bool IsSIsch(uint64_t word);
// Reads the nearest code word, unless even that is too far. Up to seven wrong bits are surely corrected.
std::optional<IIsch> DecodeIIsch(uint64_t word);
