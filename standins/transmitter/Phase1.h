// Phase 1 frames (TIA-102.BAAA), each from its sync to its last status symbol. Send them as C4FM:
//
//     tx::Modulate(tx::VoiceCall(0x293, {.talkgroup = 7}, voice), tx::Modulation::C4fm, {.rateHz = 44100})
#pragma once

#include <array>

#include "transmitter/Bits.h"
#include "transmitter/Call.h"

namespace tx {

enum class Duid : uint8_t {
    Header = 0x0,
    Terminator = 0x3,
    Ldu1 = 0x5,
    Trunking = 0x7,
    Ldu2 = 0xA,
    Packet = 0xC,
    TerminatorWithLinkControl = 0xF,
};

// 20 ms of coded voice, one bit per byte in the order of sending.
using ImbeFrame = std::array<uint8_t, 144>;
inline constexpr size_t kImbeFramesPerLdu = 9;

// Protects, modulates and interleaves the vocoder's 88 bits u0 to u7 (TIA-102.BABA).
ImbeFrame EncodeImbeFrame(std::span<const uint8_t> bits);
ImbeFrame SilentImbeFrame();

// Link control words, 72 bits. Others are made with Pack.
Bits VoiceLinkControl(const Call& call);
Bits NetworkStatusLinkControl(uint32_t wacn, uint32_t systemId);

// Trunking blocks, 80 bits without their CRC.
Bits GroupGrantBlock(const Call& call);
Bits NetworkStatusBlock(uint32_t wacn, uint32_t systemId);

// Any frame: sync, network ID and the coded body, padded and with status symbols put in.
Symbols Frame(uint32_t nac, Duid duid, std::span<const uint8_t> body);

Symbols Header(uint32_t nac, const Call& call);
// Of `voice` the first nine frames are sent, and silence for those that are missing.
Symbols Ldu1(uint32_t nac, std::span<const uint8_t> linkControl, std::span<const ImbeFrame> voice = {});
Symbols Ldu2(uint32_t nac, const Call& call, std::span<const ImbeFrame> voice = {});
Symbols Terminator(uint32_t nac);
Symbols TerminatorWithLinkControl(uint32_t nac, std::span<const uint8_t> linkControl);
// One to three blocks. The last one is marked as such.
Symbols Trunking(uint32_t nac, const std::vector<Bits>& blocks);
// An unconfirmed data packet.
Symbols Packet(uint32_t nac, uint32_t destination, std::span<const uint8_t> octets);

// Header, LDU1 and LDU2 in turn until the voice is sent, and a terminator. Without voice: one of each.
Symbols VoiceCall(uint32_t nac, const Call& call, std::span<const ImbeFrame> voice = {});

// Damage. Bits are counted from the start of the frame's sync, passing over the status symbols.
inline constexpr size_t kNetworkIdBit = 48;
inline constexpr size_t kBodyBit = 112;
size_t HeaderWordBit(size_t word);  // 36 Golay words of 18 bits
size_t LduWordBit(size_t word);     // 24 Hamming words of 10 bits
size_t LduVoiceBit(size_t frame);
void FlipFrameBit(Symbols& frame, size_t bit);

// These turn a word into another valid one, so that only the Reed-Solomon code can mend it.
void SpoilHeaderWord(Symbols& frame, size_t word);
void SpoilLduWord(Symbols& frame, size_t word);

}  // namespace tx
