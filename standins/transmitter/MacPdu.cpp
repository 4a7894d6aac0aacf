/*
 * Lays out MAC PDUs and their messages as strings of bits, field by field in the order of sending.
 * The message functions return bare messages, which can be joined with Append and handed to
 * MacIdle, MacActive or MacHangtime as contents. Pdu then puts the opcode's octet in front.
 */
#include "transmitter/MacPdu.h"

namespace tx {
namespace {

enum class PduOpcode : uint8_t { Ptt = 1, EndPtt = 2, Idle = 3, Active = 4, Hangtime = 6 };

Bits Pdu(PduOpcode opcode, std::span<const uint8_t> contents) {
    // Opcode and zeros make one octet: Ptt begins with 0x20, Active with 0x80.
    Bits pdu = Pack({{static_cast<uint64_t>(opcode), 3}, {0, 5}});
    Append(pdu, contents);
    return pdu;
}

uint32_t GroupAddress(const Call& call) {
    // Without this, a unit-to-unit call would send whatever talkgroup the Call still holds, 101 by
    // default.
    return call.destination != 0 ? 0 : call.talkgroup;
}

}  // namespace

Bits MacPtt(const Call& call) {
    return Pdu(PduOpcode::Ptt, Pack({{call.messageIndicator, 64},
                                     {0, 8},
                                     {call.algorithm, 8},
                                     {call.keyId, 16},
                                     {call.source, 24},
                                     {GroupAddress(call), 16}}));
}

// The color code and 80 zeros take the 96 bits that MacPtt gives to indicator, algorithm and key,
// so source and group lie in the same places and both PDUs have 144 bits.
Bits MacEndPtt(const Call& call, uint32_t colorCode) {
    return Pdu(PduOpcode::EndPtt,
               Pack({{colorCode, 16}, {0, 80}, {call.source, 24}, {GroupAddress(call), 16}}));
}

Bits MacIdle(std::span<const uint8_t> messages) {
    return Pdu(PduOpcode::Idle, messages);
}

Bits MacActive(std::span<const uint8_t> messages) {
    return Pdu(PduOpcode::Active, messages);
}

Bits MacHangtime(std::span<const uint8_t> messages) {
    return Pdu(PduOpcode::Hangtime, messages);
}

// What an extended message adds, the home system of the source, is left to the padding.
Bits VoiceChannelUserMessage(const Call& call, MessageForm form) {
    constexpr uint64_t kGroup = 0x01;
    constexpr uint64_t kUnitToUnit = 0x02;
    const uint64_t extended = form == MessageForm::Extended ? 0x20 : 0;
    const bool toUnit = call.destination != 0;
    // The length follows the kind of call: 64 bits to a unit, 56 to a group.
    return Pack({{(toUnit ? kUnitToUnit : kGroup) | extended, 8},
                 {0, 8},  // service options
                 toUnit ? Field{call.destination, 24} : Field{call.talkgroup, 16},
                 {call.source, 24}});
}

Bits NetworkStatusMessage(const NetIds& ids, MessageForm form) {
    const bool extended = form == MessageForm::Extended;
    return Pack({{extended ? 0xFBu : 0x7Bu, 8},
                 {0, 8},  // location registration area
                 {ids.wacn, 20},
                 {ids.systemId, 12},
                 {0, extended ? 32u : 16u},  // the channel, or one for each direction
                 {0, 8},                     // service class
                 {ids.colorCode, 16}});
}

Bits ManufacturerMessage(uint8_t manufacturer) {
    constexpr uint64_t kOpcode = 0x81;
    constexpr uint64_t kLengthOctets = 3;
    // The length counts these three octets themselves, so no contents follow.
    return Pack({{kOpcode, 8}, {manufacturer, 8}, {kLengthOctets, 8}});
}

}  // namespace tx
