/*
 * Builds Phase 1 data units and whole calls as symbols. The builder of a unit encodes its fields
 * into a body of bits, and Frame puts the sync and the network identifier before it, pads it,
 * weaves in the status symbols and converts the result. VoiceCall strings such units together. The
 * functions at the end work out where code words and voice frames lie in a finished unit and
 * damage them there, so they must follow every change to the layout in Header and Ldu.
 */
#include "transmitter/Phase1.h"

#include <algorithm>

#include "transmitter/Codes.h"

namespace tx {
namespace {

constexpr uint64_t kFrameSync = 0x5575F5FF77FF;
constexpr size_t kBitsBetweenStatus = 70;
constexpr uint64_t kStatusUnknown = 0b10;

constexpr size_t kImbeFrameBits = std::tuple_size_v<ImbeFrame>;
constexpr size_t kHeaderWordBits = 18;
constexpr size_t kLduWordBits = 10;
constexpr size_t kLduWordsPerGroup = 4;
constexpr size_t kLduGroups = 6;
constexpr size_t kLowSpeedDataBits = 32;
constexpr size_t kDataBlockBits = 96;

// Any hexbit but 0 will do: the inner codes are linear.
constexpr uint32_t kSpoiler = 0b101101;

Bits MessageIndicator(const Call& call) {
    return Pack({{call.messageIndicator, 64}, {0, 8}});
}

// `words` must hold 24 hexbits, for six groups of four are read without a check. Ldu1 brings 12 of
// data and 12 of parity, Ldu2 brings 16 and 8. Where `voice` runs short, silence fills the unit.
Symbols Ldu(uint32_t nac, Duid duid, const Hexbits& words, std::span<const ImbeFrame> voice) {
    const ImbeFrame silence = SilentImbeFrame();
    Bits body;
    auto word = words.begin();
    for (size_t frame = 0; frame < kImbeFramesPerLdu; ++frame) {
        Append(body, frame < voice.size() ? voice[frame] : silence);
        if (frame >= 1 && frame <= kLduGroups) {
            for (size_t i = 0; i < kLduWordsPerGroup; ++i) {
                AppendField(body, EncodeHamming10(*word++), kLduWordBits);
            }
        } else if (frame == kLduGroups + 1) {
            AppendField(body, 0, kLowSpeedDataBits);
        }
    }
    return Frame(nac, duid, body);
}

void AppendDataBlock(Bits& body, std::span<const uint8_t> block) {
    Append(body, InterleaveTrellis(EncodeTrellis(block)));
}

// Takes 80 bits, which the CRC makes up to the 96 of a data block. The block comes by value, so
// the caller's bits stay as they are.
void AppendCheckedBlock(Bits& body, Bits block) {
    AppendField(block, Crc16(block), 16);
    AppendDataBlock(body, block);
}

void FlipFrameBits(Symbols& frame, size_t first, const Bits& pattern) {
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i]) {
            FlipFrameBit(frame, first + i);
        }
    }
}

}  // namespace

// Takes 88 bits, 48 + 33 + 7, and makes 4 x 23 + 3 x 15 + 7 = 144 of them.
ImbeFrame EncodeImbeFrame(std::span<const uint8_t> bits) {
    // Four Golay words of 12 bits, three Hamming words of 11, and 7 bits without a code.
    constexpr size_t kGolayBits = 12;
    constexpr size_t kGolayCodeBits = 23;
    constexpr size_t kGolayEnd = 4 * kGolayBits;
    constexpr size_t kHammingBits = 11;
    constexpr size_t kHammingCodeBits = 15;
    constexpr size_t kHammingEnd = kGolayEnd + 3 * kHammingBits;
    constexpr size_t kUncodedBits = 7;
    const auto vector = [&](size_t first, size_t width) {
        return static_cast<uint32_t>(ReadField(bits, first, width));
    };
    Bits coded;
    for (size_t first = 0; first < kGolayEnd; first += kGolayBits) {
        AppendField(coded, EncodeGolay23(vector(first, kGolayBits)), kGolayCodeBits);
    }
    for (size_t first = kGolayEnd; first < kHammingEnd; first += kHammingBits) {
        AppendField(coded, EncodeHamming15(vector(first, kHammingBits)), kHammingCodeBits);
    }

    // u0 seeds a sequence that covers the other six code words, so that a wrong u0 is noticed.
    uint32_t random = 16 * vector(0, kGolayBits);
    // The first word stays as it is, since a decoder needs it to find the seed. The top bit of
    // each 16-bit state is the mask: with u0 = 0 the states begin 13849, 50430, and the mask 0, 1.
    // The 7 uncoded bits are appended later and stay unmasked.
    for (size_t i = kGolayCodeBits; i < coded.size(); ++i) {
        random = (173 * random + 13849) % 65536;
        coded[i] ^= random >> 15;
    }
    Append(coded, bits.subspan(kHammingEnd, kUncodedBits));

    // Six rows of 24 bits are read by columns, every other column with neighbouring rows swapped.
    constexpr size_t kRows = 6;
    constexpr size_t kRowBits = 24;
    ImbeFrame frame;
    for (size_t i = 0; i < frame.size(); ++i) {
        const size_t column = i / kRows;
        // The exclusive or swaps rows 0 and 1, 2 and 3, 4 and 5 in odd columns. Bit 6 thus comes
        // from row 1, coded[25], and bit 7 from row 0, coded[1].
        const size_t row = (i % kRows) ^ (column % 2);
        frame[i] = coded[kRowBits * row + column];
    }
    return frame;
}

ImbeFrame SilentImbeFrame() {
    return EncodeImbeFrame(Pack({{0x040CFD7BFB7D, 48}, {0xF27B3D9E45, 40}}));
}

Bits VoiceLinkControl(const Call& call) {
    constexpr uint64_t kGroupVoice = 0;
    constexpr uint64_t kUnitToUnitVoice = 3;
    const bool toUnit = call.destination != 0;
    return Pack({{toUnit ? kUnitToUnitVoice : kGroupVoice, 8},
                 {call.manufacturer, 8},
                 {0, 8},  // service options
                 {toUnit ? call.destination : call.talkgroup, 24},
                 {call.source, 24}});
}

Bits NetworkStatusLinkControl(uint32_t wacn, uint32_t systemId) {
    constexpr uint64_t kImplicitManufacturer = 0x40;
    constexpr uint64_t kNetworkStatus = 36;
    return Pack({{kImplicitManufacturer | kNetworkStatus, 8}, {0, 8}, {wacn, 20}, {systemId, 12}, {0, 24}});
}

Bits GroupGrantBlock(const Call& call) {
    // Opcode 0; the service options and the channel are 0 too.
    return Pack({{0, 8}, {call.manufacturer, 8}, {0, 24}, {call.talkgroup, 16}, {call.source, 24}});
}

Bits NetworkStatusBlock(uint32_t wacn, uint32_t systemId) {
    constexpr uint64_t kNetworkStatus = 0x3B;
    return Pack({{kNetworkStatus, 8}, {0, 16}, {wacn, 20}, {systemId, 12}, {0, 24}});
}

Symbols Frame(uint32_t nac, Duid duid, std::span<const uint8_t> body) {
    const auto id = static_cast<uint32_t>(duid);
    const uint32_t parity = (id ^ id >> 1) & 1;
    Bits bits =
        Pack({{kFrameSync, 48}, {EncodeBch63(static_cast<uint16_t>(nac << 4 | id)), 63}, {parity, 1}});
    Append(bits, body);
    // Zeros fill the last stretch, so a status symbol closes every 70 bits. A terminator has 48 +
    // 63 + 1 = 112 bits, which grow to 140, and two status symbols make that 144 bits or 72
    // symbols.
    bits.resize((bits.size() + kBitsBetweenStatus - 1) / kBitsBetweenStatus * kBitsBetweenStatus);

    Bits sent;
    for (size_t first = 0; first < bits.size(); first += kBitsBetweenStatus) {
        Append(sent, std::span(bits).subspan(first, kBitsBetweenStatus));
        AppendField(sent, kStatusUnknown, 2);
    }
    return ToSymbols(sent);
}

Symbols Header(uint32_t nac, const Call& call) {
    Bits fields = MessageIndicator(call);
    Append(fields, Pack({{call.manufacturer, 8},
                         {call.algorithm, 8},
                         {call.keyId, 16},
                         {call.destination != 0 ? 0 : call.talkgroup, 16}}));
    Bits body;
    for (const uint8_t hexbit : EncodeReedSolomon(ToHexbits(fields), 16)) {
        // The upper six of the twelve data bits are 0, and so are the top six of the 24-bit word.
        // Writing 18 bits drops just those. The 120 bits of fields give 20 hexbits, and with 16 of
        // parity 36 such words.
        AppendField(body, EncodeGolay24(hexbit), kHeaderWordBits);
    }
    return Frame(nac, Duid::Header, body);
}

Symbols Ldu1(uint32_t nac, std::span<const uint8_t> linkControl, std::span<const ImbeFrame> voice) {
    return Ldu(nac, Duid::Ldu1, EncodeReedSolomon(ToHexbits(linkControl), 12), voice);
}

Symbols Ldu2(uint32_t nac, const Call& call, std::span<const ImbeFrame> voice) {
    Bits encryptionSync = MessageIndicator(call);
    Append(encryptionSync, Pack({{call.algorithm, 8}, {call.keyId, 16}}));
    return Ldu(nac, Duid::Ldu2, EncodeReedSolomon(ToHexbits(encryptionSync), 8), voice);
}

Symbols Terminator(uint32_t nac) {
    return Frame(nac, Duid::Terminator, {});
}

Symbols TerminatorWithLinkControl(uint32_t nac, std::span<const uint8_t> linkControl) {
    const Bits word = FromHexbits(EncodeReedSolomon(ToHexbits(linkControl), 12));
    Bits body;
    // The 24 hexbits are regrouped by twos, so each Golay word here carries twelve full data bits
    // and keeps all 24 of its own.
    for (size_t first = 0; first < word.size(); first += 12) {
        AppendField(body, EncodeGolay24(static_cast<uint32_t>(ReadField(word, first, 12))), 24);
    }
    return Frame(nac, Duid::TerminatorWithLinkControl, body);
}

Symbols Trunking(uint32_t nac, const std::vector<Bits>& blocks) {
    Bits body;
    for (size_t i = 0; i < blocks.size(); ++i) {
        Bits block = blocks[i];
        // The first bit marks the last block and overwrites what the caller put there: a lone
        // NetworkStatusBlock goes out with 0xBB instead of 0x3B. It must be set before the CRC is
        // taken.
        block.at(0) = i + 1 == blocks.size();
        AppendCheckedBlock(body, block);
    }
    return Frame(nac, Duid::Trunking, body);
}

Symbols Packet(uint32_t nac, uint32_t destination, std::span<const uint8_t> octets) {
    constexpr size_t kCrcBits = 32;
    constexpr uint64_t kOutboundUnconfirmed = 0b0011'0101;
    constexpr uint64_t kUserData = 0b1100'0000;

    Bits data;
    for (const uint8_t octet : octets) {
        AppendField(data, octet, 8);
    }
    // The CRC has to fit in the last block too. Ten octets need 80 + 32 = 112 bits and so two
    // blocks; the data is padded to 160 bits, which makes 10 octets of padding. The CRC covers the
    // padding.
    const size_t blockCount = (data.size() + kCrcBits + kDataBlockBits - 1) / kDataBlockBits;
    data.resize(blockCount * kDataBlockBits - kCrcBits);
    const size_t padOctets = data.size() / 8 - octets.size();
    AppendField(data, Crc32(data), kCrcBits);

    Bits body;
    AppendCheckedBlock(body, Pack({{kOutboundUnconfirmed, 8},
                                   {kUserData, 8},
                                   {0, 8},  // manufacturer
                                   {destination, 24},
                                   {1, 1},  // the whole message
                                   {blockCount, 7},
                                   {padOctets, 8},
                                   {0, 16}}));
    for (size_t first = 0; first < data.size(); first += kDataBlockBits) {
        AppendDataBlock(body, std::span(data).subspan(first, kDataBlockBits));
    }
    return Frame(nac, Duid::Packet, body);
}

Symbols VoiceCall(uint32_t nac, const Call& call, std::span<const ImbeFrame> voice) {
    // Cuts the next unit's frames off the front of `voice`, and fewer or none once it runs out.
    const auto takeVoice = [&voice] {
        const auto taken = voice.first(std::min(voice.size(), kImbeFramesPerLdu));
        voice = voice.subspan(taken.size());
        return taken;
    };
    Symbols symbols = Header(nac, call);
    // The units go out in pairs, so Ldu2 follows even if Ldu1 took the last frame. A call without
    // voice still sends one pair, full of silence.
    do {
        Append(symbols, Ldu1(nac, VoiceLinkControl(call), takeVoice()));
        Append(symbols, Ldu2(nac, call, takeVoice()));
    } while (!voice.empty());
    Append(symbols, Terminator(nac));
    return symbols;
}

size_t HeaderWordBit(size_t word) {
    return kBodyBit + word * kHeaderWordBits;
}

size_t LduWordBit(size_t word) {
    // Two voice frames precede the first group, and one more each later group. Word 5 lies in the
    // second group: 3 x 144 + 5 x 10 = 482 bits into the body.
    return kBodyBit + (2 + word / kLduWordsPerGroup) * kImbeFrameBits + word * kLduWordBits;
}

size_t LduVoiceBit(size_t frame) {
    // Frames 0 and 1 have no group before them, frame 2 has one, and from frame 7 on there are
    // six. Frame 2 thus starts 2 x 144 + 40 = 328 bits into the body.
    const size_t groupsBefore = std::clamp<size_t>(frame, 1, kLduGroups + 1) - 1;
    return kBodyBit + frame * kImbeFrameBits + groupsBefore * kLduWordsPerGroup * kLduWordBits +
           (frame + 1 == kImbeFramesPerLdu ? kLowSpeedDataBits : 0);
}

void FlipFrameBit(Symbols& frame, size_t bit) {
    // `bit` counts without the status symbols, each of which moves what follows by two bits: 69
    // stays 69, but 70 becomes 72.
    FlipBit(frame, bit + bit / kBitsBetweenStatus * 2);
}

// Adding a code word of a linear code yields another code word, so the Golay code finds no error.
// The hexbit inside is wrong all the same, and the Reed-Solomon code has to correct it.
void SpoilHeaderWord(Symbols& frame, size_t word) {
    FlipFrameBits(frame, HeaderWordBit(word), Pack({{EncodeGolay24(kSpoiler), kHeaderWordBits}}));
}

void SpoilLduWord(Symbols& frame, size_t word) {
    FlipFrameBits(frame, LduWordBit(word), Pack({{EncodeHamming10(kSpoiler), kLduWordBits}}));
}

}  // namespace tx
