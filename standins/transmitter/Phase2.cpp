/*
 * Turns the traffic of two time slots into one stream of Phase 2 symbols. The traffic functions
 * build superframes of six bursts per slot, and Superframes encodes each burst and puts it at the
 * place BurstBit gives. Within a burst, LayoutOf alone decides which bits belong to which field;
 * EncodeBurst fills the fields through PositionsOf, and SignallingBits hands out the same
 * positions. Scrambling depends on a bit's place in the superframe, so a burst must be encoded
 * with the stretch of the sequence that belongs to its place. Outbound, the ISCHs go in last, over
 * the edges of the finished bursts.
 */
#include "transmitter/Phase2.h"

#include <algorithm>
#include <random>

#include "transmitter/Codes.h"

namespace tx {
namespace {

constexpr size_t kBurstBits = 2 * kBurstSymbols;
constexpr size_t kSacchIndex = 5;
constexpr size_t kParityHexbits = 28;

// Outbound, the ISCH lies half in each of two neighbouring bursts. Inbound, the power ramps there.
constexpr size_t kEdgeBits = 20;
constexpr uint64_t kSIsch = 0x575D57F7FF;

constexpr uint64_t kInboundSync = 0x5F577D577FF;
// The sync covers bits 12 to 55: the last 8 of the 20 edge bits and the 36 that LayoutOf takes
// from the first field of an inbound MAC burst.
constexpr size_t kInboundSyncBit = 12;
constexpr size_t kInboundSyncBits = 44;

// The fields of a burst, in the order of sending.
enum class Use { Duid, Voice, Signalling, Other };
// A run of neighbouring bits with one use. The runs of a layout must add up to the 360 bits of a
// burst, or the later fields shift.
struct Stretch {
    Use use;
    size_t bits;
};
using Layout = std::vector<Stretch>;

bool IsVoice(BurstType type) {
    return type == BurstType::Voice4 || type == BurstType::Voice2;
}

bool IsSacch(BurstType type) {
    return type == BurstType::Sacch || type == BurstType::ScrambledSacch;
}

// A None burst counts as scrambled here, which has no effect, since EncodeBurst returns before it
// asks.
bool IsScrambled(BurstType type) {
    return type != BurstType::Sacch && type != BurstType::Facch;
}

Layout LayoutOf(Direction direction, BurstType type) {
    constexpr Stretch kDuid{Use::Duid, 2};
    const auto signalling = [](size_t bits) { return Stretch{Use::Signalling, bits}; };
    const Stretch early{IsVoice(type) ? Use::Voice : Use::Signalling, 72};
    // Only a 4V burst has voice in its last two fields. A 2V burst uses them for signalling, so it
    // carries 24 + 72 + 72 = 168 bits of it where a 4V burst carries 24.
    const Stretch late{type == BurstType::Voice4 ? Use::Voice : Use::Signalling, 72};

    Layout layout{{Use::Other, kEdgeBits}};
    if (direction == Direction::Inbound) {
        // The sync of a MAC burst takes the first half of the first field.
        Append(layout, IsVoice(type) ? Layout{early} : Layout{{Use::Other, 36}, signalling(36)});
        Append(layout, Layout{kDuid, early, kDuid, signalling(24), late});
    } else if (IsVoice(type) || IsSacch(type)) {
        Append(layout, Layout{kDuid, early, kDuid, early, signalling(24), late});
    } else {
        // The gap is for a sync, which this transmitter leaves out: the S-ISCH serves a receiver as well.
        Append(layout, Layout{kDuid, early, kDuid, signalling(62), {Use::Other, 42}, signalling(64)});
    }
    Append(layout, Layout{kDuid, late, kDuid, {Use::Other, kEdgeBits}});
    return layout;
}

// Positions come in rising order, which is the order in which a field's contents are laid down.
// For the DUID of an outbound voice burst they are 20, 21, 94, 95, 264, 265, 338 and 339.
std::vector<size_t> PositionsOf(Use use, Direction direction, BurstType type) {
    std::vector<size_t> positions;
    size_t position = 0;
    for (const Stretch& stretch : LayoutOf(direction, type)) {
        for (size_t i = 0; i < stretch.bits; ++i, ++position) {
            if (stretch.use == use) {
                positions.push_back(position);
            }
        }
    }
    return positions;
}

// With all its parity. A burst has no room for the last few hexbits, which punctures the code.
Bits EncodeMac(Direction direction, BurstType type, Bits pdu) {
    // Pads a short PDU with zeros and cuts a long one. With the CRC that makes 180 or 156 bits, 30
    // or 26 whole hexbits, and with the parity 348 or 324 bits. The layouts take the first 312 of
    // an outbound SACCH, 270 of an outbound FACCH and 276 of any inbound MAC burst.
    pdu.resize(direction == Direction::Outbound && IsSacch(type) ? 168 : 144);
    AppendField(pdu, Crc12(pdu), 12);
    return FromHexbits(EncodeReedSolomon(ToHexbits(pdu), kParityHexbits));
}

// Also sent where a burst has nothing: the ramps and pilots of the inbound signal are this alternation.
Bits Alternation() {
    Symbols symbols(kBurstSymbols);
    for (size_t i = 0; i < symbols.size(); ++i) {
        symbols[i] = i % 2 == 0 ? +1 : -1;
    }
    return ToBits(symbols);
}

Symbols EncodeBurst(Direction direction, const Burst& burst, std::span<const uint8_t> scrambling) {
    // Bits that no field claims keep this alternation.
    Bits bits = Alternation();
    if (burst.type == BurstType::None) {
        // Zero symbols stand for no carrier: SignalOf in Radios.cpp recognises a silent burst by
        // them.
        return direction == Direction::Inbound ? Symbols(kBurstSymbols) : ToSymbols(bits);
    }

    // Contents beyond the field's positions are dropped, which is how the parity is punctured.
    // Contents that are too short make at() throw, so a 4V burst needs four voice frames and 24
    // signalling bits. The scrambling is indexed by position in the burst, not by count of
    // contents, so it also advances over the DUID and the unclaimed bits. The DUID stays plain
    // because it tells a receiver whether the rest is scrambled.
    const auto place = [&](Use use, const Bits& contents) {
        const bool scrambled = use != Use::Duid && IsScrambled(burst.type);
        size_t next = 0;
        for (const size_t position : PositionsOf(use, direction, burst.type)) {
            bits[position] = contents.at(next++) ^ (scrambled ? scrambling[position] : 0);
        }
    };
    Bits voice;
    for (const HalfRateFrame& frame : burst.voice) {
        for (const uint8_t octet : frame) {
            AppendField(voice, octet, 8);
        }
    }
    place(Use::Duid, Pack({{EncodePhase2Duid(static_cast<uint32_t>(burst.type)), 8}}));
    place(Use::Voice, voice);
    // A voice burst's share was already coded in VoiceSuperframe, as its code word spans five
    // bursts. A MAC PDU is a code word of its own and is coded here.
    place(Use::Signalling,
          IsVoice(burst.type) ? burst.signalling : EncodeMac(direction, burst.type, burst.signalling));
    if (direction == Direction::Inbound && !IsVoice(burst.type)) {
        // Written straight into the burst and so never scrambled.
        std::ranges::copy(Pack({{kInboundSync, kInboundSyncBits}}), bits.begin() + kInboundSyncBit);
    }
    return ToSymbols(bits);
}

// The ISCH in front of a burst, which is counted from the first of all. Two of information and two of sync
// take turns.
Symbols Isch(size_t burst) {
    // Burst 17, for example, has channel 1, location 5 / 4 = 1 and place 1 in the ultraframe,
    // which packs to 32 + 8 + 1 = 41. Remainders 2 and 3 get the sync word instead.
    const auto channel = static_cast<uint32_t>(burst % 4);
    const auto location = static_cast<uint32_t>(burst % kSuperframeBursts / 4);
    const auto placeInUltraframe = static_cast<uint32_t>(burst / kSuperframeBursts % 4);
    const uint64_t word =
        channel >= 2 ? kSIsch : EncodeIIsch(channel << 5 | location << 3 | placeInUltraframe);
    return ToSymbols(Pack({{word, 2 * kEdgeBits}}));
}

void InsertIschs(Symbols& symbols) {
    constexpr size_t kHalf = kEdgeBits / 2;
    for (size_t burst = 0; burst < symbols.size() / kBurstSymbols; ++burst) {
        // An ISCH is 20 symbols long. Its second half opens the burst it is counted for, and its
        // first half closes the burst before. The last burst therefore ends with half the ISCH of
        // a burst that isn't sent, and the first one begins with the second half of its own.
        std::copy_n(Isch(burst).begin() + kHalf, kHalf, &symbols[burst * kBurstSymbols]);
        std::copy_n(Isch(burst + 1).begin(), kHalf, &symbols[(burst + 1) * kBurstSymbols - kHalf]);
    }
}

}  // namespace

SlotSuperframe SignallingSuperframe(const Bits& pdu, Scrambling scrambling) {
    const bool scrambled = scrambling == Scrambling::On;
    SlotSuperframe bursts;
    bursts.fill({scrambled ? BurstType::ScrambledFacch : BurstType::Facch, pdu});
    // The SACCH keeps the same PDU as the other five until a caller replaces it, as CallTraffic
    // does.
    bursts[kSacchIndex].type = scrambled ? BurstType::ScrambledSacch : BurstType::Sacch;
    return bursts;
}

SlotSuperframe VoiceSuperframe(const Call& call, std::span<const HalfRateFrame> voice) {
    // 96 bits are 16 hexbits, which the parity brings to 44, or 264 bits: 4 x 24 for the 4V bursts
    // and 168 for the 2V burst.
    const Bits encryptionSync =
        Pack({{call.algorithm, 8}, {call.keyId, 16}, {call.messageIndicator, 64}, {0, 8}});
    const Bits coded = FromHexbits(EncodeReedSolomon(ToHexbits(encryptionSync), kParityHexbits));

    // The 4V bursts share the data, and the 2V burst takes all the parity.
    SlotSuperframe bursts;
    for (size_t frame = 0; frame < kHalfRateFramesPerSuperframe; ++frame) {
        // Frames 0 to 15 fill bursts 0 to 3, and 16 and 17 go to burst 4. The loop below tells 4V
        // from 2V by these counts, so it has to come after.
        bursts[frame / 4].voice.push_back(frame < voice.size() ? voice[frame] : HalfRateFrame{});
    }
    for (size_t index = 0; index < kSacchIndex; ++index) {
        Burst& burst = bursts[index];
        const bool full = burst.voice.size() == 4;
        burst.type = full ? BurstType::Voice4 : BurstType::Voice2;
        Append(burst.signalling, std::span(coded).subspan(24 * index, full ? 24 : std::dynamic_extent));
    }
    bursts[kSacchIndex] = {BurstType::ScrambledSacch, MacActive(VoiceChannelUserMessage(call))};
    return bursts;
}

SlotTraffic IdleTraffic(size_t superframes) {
    return SlotTraffic(superframes, SignallingSuperframe(MacIdle(), Scrambling::Off));
}

SlotTraffic NetworkStatusTraffic(const NetIds& ids, size_t superframes) {
    return SlotTraffic(superframes,
                       SignallingSuperframe(MacIdle(NetworkStatusMessage(ids)), Scrambling::Off));
}

SlotTraffic CallTraffic(const Call& call, uint32_t colorCode, std::span<const HalfRateFrame> voice) {
    SlotTraffic traffic{SignallingSuperframe(MacPtt(call))};
    traffic[0][kSacchIndex].signalling = MacActive(VoiceChannelUserMessage(call));
    // The body runs once even without voice, which gives one superframe of zero frames. 40 frames
    // take three superframes, the last with 4 of them and 14 of zeros.
    do {
        traffic.push_back(VoiceSuperframe(call, voice));
        voice = voice.subspan(std::min(voice.size(), kHalfRateFramesPerSuperframe));
    } while (!voice.empty());
    traffic.push_back(SignallingSuperframe(MacEndPtt(call, colorCode)));
    traffic.back()[kSacchIndex].signalling = MacHangtime(VoiceChannelUserMessage(call));
    return traffic;
}

std::vector<HalfRateFrame> RandomVoice(size_t count, uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<HalfRateFrame> voice(count);
    for (HalfRateFrame& frame : voice) {
        // Takes the low 8 bits of each output. The standard fixes what mt19937 yields for a seed,
        // so the frames are the same on every platform.
        std::ranges::generate(frame, [&] { return static_cast<uint8_t>(random()); });
    }
    return voice;
}

Symbols Superframes(Direction direction, const NetIds& ids, const SlotTraffic& first,
                    const SlotTraffic& second) {
    // Two bits per symbol, for one superframe. The sequence starts again with each, which is why
    // the offset below is taken with superframe 0.
    const Bits scrambling = ScramblingSequence(direction, ids, 2 * kSuperframeSymbols);
    const size_t count = std::max(first.size(), second.size());
    // Six bursts of the type None, for the slot that has run out of traffic.
    const SlotSuperframe nothing;

    Symbols symbols(count * kSuperframeSymbols);
    for (size_t superframe = 0; superframe < count; ++superframe) {
        for (const size_t slot : {0, 1}) {
            const SlotTraffic& traffic = slot == 0 ? first : second;
            const SlotSuperframe& bursts = superframe < traffic.size() ? traffic[superframe] : nothing;
            for (size_t index = 0; index < bursts.size(); ++index) {
                const auto sequence = std::span(scrambling).subspan(BurstBit(0, slot, index), kBurstBits);
                std::ranges::copy(EncodeBurst(direction, bursts[index], sequence),
                                  &symbols[BurstBit(superframe, slot, index) / 2]);
            }
        }
    }
    if (direction == Direction::Outbound) {
        // Has to follow the loop, because each encoded burst overwrites its whole 360 bits, edges
        // included.
        InsertIschs(symbols);
    }
    return symbols;
}

Modulation ModulationOf(Direction direction) {
    return direction == Direction::Inbound ? Modulation::HCpm : Modulation::HDqpsk;
}

// The slots take turns, and change places for the SACCH.
size_t BurstBit(size_t superframe, size_t slot, size_t index) {
    // Slot 0 gets bursts 1, 3, 5, 7, 9 and then 10; slot 1 gets 0, 2, 4, 6, 8 and then 11.
    // SlotOfSymbol in Radios.cpp is the reverse of this and must change with it. The result counts
    // bits, so Superframes halves it to get a symbol.
    const size_t burst = 2 * index + (index == kSacchIndex ? slot : 1 - slot);
    return (superframe * kSuperframeBursts + burst) * kBurstBits;
}

std::vector<size_t> SignallingBits(Direction direction, BurstType type) {
    return PositionsOf(Use::Signalling, direction, type);
}

}  // namespace tx
