// Phase 2 bursts and superframes in both directions (TIA-102.BBAC). Each time slot is described by itself,
// and the two are then woven together:
//
//     tx::SlotTraffic first = tx::NetworkStatusTraffic(ids);
//     tx::SlotTraffic second = tx::IdleTraffic();
//     tx::Append(first, tx::CallTraffic({.talkgroup = 7}, ids.colorCode, voice));
//     tx::Modulate(tx::Superframes(direction, ids, first, second), tx::ModulationOf(direction))
#pragma once

#include <array>

#include "transmitter/Bits.h"
#include "transmitter/Call.h"
#include "transmitter/MacPdu.h"
#include "transmitter/Modulator.h"
#include "transmitter/Scrambler.h"

namespace tx {

inline constexpr size_t kBurstSymbols = 180;
inline constexpr size_t kSuperframeBursts = 12;
inline constexpr size_t kSuperframeSymbols = kSuperframeBursts * kBurstSymbols;

// 20 ms of coded voice, its first bit in the most significant bit.
using HalfRateFrame = std::array<uint8_t, 9>;
inline constexpr size_t kHalfRateFramesPerSuperframe = 18;

// The values are the DUIDs.
enum class BurstType : uint8_t {
    Voice4 = 0,
    ScrambledSacch = 3,
    Voice2 = 6,
    ScrambledFacch = 9,
    Sacch = 12,
    Facch = 15,
    None = 16,  // inbound, no carrier; outbound, nothing that decodes
};

struct Burst {
    BurstType type = BurstType::None;
    Bits signalling{};  // a MAC PDU, or a voice burst's share of the coded encryption sync
    std::vector<HalfRateFrame> voice{};
};

// One time slot for one superframe: five bursts of traffic and the SACCH.
using SlotSuperframe = std::array<Burst, kSuperframeBursts / 2>;
using SlotTraffic = std::vector<SlotSuperframe>;

enum class Scrambling { Off, On };

// The PDU in five FACCH bursts and the SACCH.
SlotSuperframe SignallingSuperframe(const Bits& pdu, Scrambling scrambling = Scrambling::On);
// Four 4V bursts, a 2V burst and a scrambled SACCH that names the call. Of `voice` the first 18 frames are
// sent, and zeros for those that are missing.
SlotSuperframe VoiceSuperframe(const Call& call, std::span<const HalfRateFrame> voice = {});

// Neither is scrambled.
SlotTraffic IdleTraffic(size_t superframes = 1);
SlotTraffic NetworkStatusTraffic(const NetIds& ids, size_t superframes = 1);
// A superframe with MAC_PTT, as many as the voice needs (at least one), and one with MAC_END_PTT.
SlotTraffic CallTraffic(const Call& call, uint32_t colorCode, std::span<const HalfRateFrame> voice = {});

// Frames that are all different, the same for the same seed.
std::vector<HalfRateFrame> RandomVoice(size_t count, uint32_t seed = 1);

// `first` is time slot 1. The slot that has less to send ends with bursts of the type None.
Symbols Superframes(Direction direction, const NetIds& ids, const SlotTraffic& first,
                    const SlotTraffic& second);

Modulation ModulationOf(Direction direction);

// Damage, with FlipBit. Bits are counted from the start of the first superframe.
// Where burst `index` (0 to 5) of time slot `slot` (0 or 1) begins.
size_t BurstBit(size_t superframe, size_t slot, size_t index);
// Where, from the start of a burst, each bit of its coded MAC PDU or encryption sync is.
std::vector<size_t> SignallingBits(Direction direction, BurstType type);

}  // namespace tx
