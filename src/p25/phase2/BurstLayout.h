// Where the fields of a burst lie, in each direction.
#pragma once

#include <algorithm>
#include <span>

#include "p25/phase2/Burst.h"

struct BitRange {
    size_t first = 0;
    size_t count = 0;
};

constexpr BitRange Bits(size_t first, size_t last) {
    return {first, last - first + 1};
}

// A field in up to four pieces.
using BurstField = std::array<BitRange, 4>;

struct MacLayout {
    BurstField codeWord;  // Reed-Solomon, shortened and punctured
    size_t pduBits;       // the CRC-12 included
};

struct BurstLayout {
    BurstField duid;
    BurstField voiceFrames;  // a 2V burst has the first two only
    MacLayout sacch;
    MacLayout facch;
};

inline constexpr MacLayout kInboundMac = {{Bits(56, 91), Bits(94, 165), Bits(168, 263), Bits(266, 337)}, 156};

inline constexpr BurstLayout kInboundLayout = {
    .duid = {Bits(92, 93), Bits(166, 167), Bits(264, 265), Bits(338, 339)},
    .voiceFrames = {Bits(20, 91), Bits(94, 165), Bits(192, 263), Bits(266, 337)},
    .sacch = kInboundMac,
    .facch = kInboundMac,
};

inline constexpr BurstLayout kOutboundLayout = {
    .duid = {Bits(20, 21), Bits(94, 95), Bits(264, 265), Bits(338, 339)},
    .voiceFrames = {Bits(22, 93), Bits(96, 167), Bits(192, 263), Bits(266, 337)},
    .sacch = {{Bits(22, 93), Bits(96, 263), Bits(266, 337)}, 180},
    .facch = {{Bits(22, 93), Bits(96, 157), Bits(200, 263), Bits(266, 337)}, 156},
};

// The encryption sync lies alike in both directions.
inline constexpr BurstField kEssOf4V = {Bits(168, 191)};
inline constexpr BurstField kEssOf2V = {Bits(168, 263), Bits(266, 337)};

// Joins the pieces of a field at the start of `out`, and returns that part of it.
inline std::span<uint8_t> ReadField(const BurstBits& burst, const BurstField& field, std::span<uint8_t> out) {
    size_t count = 0;
    for (const BitRange& piece : field) {
        std::copy_n(burst.data() + piece.first, piece.count, out.subspan(count, piece.count).data());
        count += piece.count;
    }
    return out.first(count);
}
