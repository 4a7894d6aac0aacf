/*
 * Turns a MAC PDU into call fields and, where it tells of the network, into identities for the
 * caller. The PDU's opcode chooses the parser: push-to-talk PDUs hold their addresses at fixed
 * places, while idle, active and hangtime PDUs hold a message with an opcode of its own. The
 * parsers write straight into the slot's fields and touch just those that their PDU carries, so
 * the others keep what earlier PDUs brought.
 */
#include "p25/phase2/MacPdu.h"

#include "p25/fec/Bits.h"
#include "p25/phase2/Phase2Codes.h"

namespace {

using Pdu = std::span<const uint8_t>;

enum class PduOpcode : uint8_t { Ptt = 1, EndPtt = 2, Idle = 3, Active = 4, Hangtime = 6 };

enum class MessageOpcode : uint8_t {
    GroupVoiceUser = 0x01,
    GroupVoiceUserExtended = 0x21,
    UnitToUnitVoiceUser = 0x02,
    UnitToUnitVoiceUserExtended = 0x22,
    NetworkStatus = 0x7B,
    NetworkStatusExtended = 0xFB,
};

constexpr uint8_t kManufacturerOpcodeBit = 0x80;

// All zeros and all ones name nobody in particular.
constexpr int32_t kLastUnitId = 0xFFFFFE;
constexpr int32_t kLastTalkgroupId = 0xFFFE;

// A PDU may hold further messages, which are not read.
MessageOpcode FirstMessage(Pdu pdu) {
    return static_cast<MessageOpcode>(BitField(pdu, 8, 15));
}

// An address out of range leaves its field as it was: a source of 0xFFFFFF does not erase one
// already known.
void ParsePttAddresses(Pdu pdu, Phase2SlotFields& fields) {
    if (const int32_t source = BitField(pdu, 104, 127); source >= 1 && source <= kLastUnitId) {
        fields.sourceId = source;
    }
    if (const int32_t talkgroup = BitField(pdu, 128, 143); talkgroup >= 1 && talkgroup <= kLastTalkgroupId) {
        fields.talkgroupId = talkgroup;
    }
}

void ParseMacPtt(Pdu pdu, Phase2SlotFields& fields) {
    ParsePttAddresses(pdu, fields);
    fields.algorithmId = static_cast<uint8_t>(BitField(pdu, 80, 87));
}

// The colour code comes alone here, so the WACN and system ID are taken from `currentIds`. A code
// equal to the current one returns nothing, as it tells no new identity, but it is still stored in
// the slot's fields.
std::optional<NetIds> ParseMacEndPtt(Pdu pdu, Phase2SlotFields& fields, const NetIds& currentIds) {
    ParsePttAddresses(pdu, fields);
    const int32_t colorCode = BitField(pdu, 12, 23);
    fields.colorCode = colorCode;
    if (colorCode == currentIds.colorCode) {
        return std::nullopt;
    }
    return NetIds{currentIds.wacn, currentIds.systemId, colorCode};
}

// Both forms hold the WACN and system ID in the same places, but the extended one has its colour
// code 16 bits later, from bit 100 instead of 84.
std::optional<NetIds> ParseNetStatus(Pdu pdu) {
    const MessageOpcode opcode = FirstMessage(pdu);
    if (opcode != MessageOpcode::NetworkStatus && opcode != MessageOpcode::NetworkStatusExtended) {
        return std::nullopt;
    }
    return NetIds{
        .wacn = BitField(pdu, 24, 43),
        .systemId = BitField(pdu, 44, 55),
        .colorCode = opcode == MessageOpcode::NetworkStatus ? BitField(pdu, 84, 95) : BitField(pdu, 100, 111),
    };
}

void ParseMacMessage(Pdu pdu, Phase2SlotFields& fields) {
    const MessageOpcode opcode = FirstMessage(pdu);
    switch (opcode) {
    case MessageOpcode::GroupVoiceUser:
    case MessageOpcode::GroupVoiceUserExtended:
        fields.talkgroupId = BitField(pdu, 24, 39);
        fields.sourceId = BitField(pdu, 40, 63);
        break;
    case MessageOpcode::UnitToUnitVoiceUser:
    case MessageOpcode::UnitToUnitVoiceUserExtended:
        fields.destinationId = BitField(pdu, 24, 47);
        fields.sourceId = BitField(pdu, 48, 71);
        break;
    default:
        if (static_cast<uint8_t>(opcode) & kManufacturerOpcodeBit) {
            fields.manufacturerId = static_cast<uint8_t>(BitField(pdu, 16, 23));
        }
    }
}

}  // namespace

MacResult DecodeMacPdu(std::span<const uint8_t> bits, Phase2SlotFields& fields, const NetIds& currentIds) {
    // This must come before the parsers, which have no way to take back what a damaged PDU made
    // them write.
    if (!Crc12Check(bits)) {
        return {};
    }
    switch (static_cast<PduOpcode>(BitField(bits, 0, 2))) {
    case PduOpcode::Ptt:
        ParseMacPtt(bits, fields);
        return {.valid = true, .beginsCall = true};
    case PduOpcode::EndPtt:
        return {.valid = true, .heardIds = ParseMacEndPtt(bits, fields, currentIds)};
    case PduOpcode::Idle:
    case PduOpcode::Active:
    case PduOpcode::Hangtime:
        ParseMacMessage(bits, fields);
        return {.valid = true, .heardIds = ParseNetStatus(bits)};
    }
    // Opcodes 0, 5 and 7 end here and count as not valid, even though their CRC held.
    return {};
}
