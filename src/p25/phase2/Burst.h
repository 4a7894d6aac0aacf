// The frame structure of Phase 2 (TIA-102.BBAC): a superframe is twelve bursts, shared by two time slots.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

inline constexpr int kBurstSymbols = 180;
inline constexpr int kSuperframeBursts = 12;
inline constexpr int kSuperframeSymbols = kSuperframeBursts * kBurstSymbols;
inline constexpr size_t kBurstBits = size_t{2} * kBurstSymbols;
inline constexpr int kTimeslots = 2;
// While an inbound radio's power ramps up it sends +1, -1, +1, ..., and a MAC burst's sync follows.
inline constexpr int kRampSymbols = 6;

// One bit in each byte, in the order of transmission.
using BurstBits = std::array<uint8_t, kBurstBits>;
using SuperframeBits = std::array<BurstBits, kSuperframeBursts>;

// The slots take turns, but swap places in the last two bursts, which are their SACCHs.
inline constexpr int kFirstSacchBurst = 10;
inline constexpr std::array<int, kSuperframeBursts> kSlotOfBurst = {1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 0, 1};

enum class BurstType : uint8_t {
    Voice4 = 1,  // four voice frames and a part of the encryption sync
    Voice2 = 2,  // two voice frames and the encryption sync's parity
    Sacch = 3,
    Facch = 4,
    ScrambledSacch = 5,
    ScrambledFacch = 6,
    None = 255,
};

constexpr bool IsVoice(BurstType type) {
    return type == BurstType::Voice4 || type == BurstType::Voice2;
}

constexpr bool IsSacch(BurstType type) {
    return type == BurstType::Sacch || type == BurstType::ScrambledSacch;
}

constexpr bool IsFacch(BurstType type) {
    return type == BurstType::Facch || type == BurstType::ScrambledFacch;
}

// From the eight bits of a burst's DUID, the first one highest. No error is corrected: a slot without a
// signal is noise, which would then pass for a burst too often.
BurstType DecodeDuid(uint8_t codeWord);
// The same for a burst that holds a sync, and so cannot be noise or voice: one bit in error is corrected.
BurstType DecodeMacDuid(uint8_t codeWord);
