/*
 * Picks the call's fields out of corrected Phase 1 messages by their fixed bit positions and
 * appends them to a record. Each parser overwrites only what its message carries, so the fields
 * gather over several frames until the caller clears them. Protected messages and unknown opcodes
 * change nothing.
 */
#include "p25/phase1/Phase1CallFields.h"

#include "p25/fec/Bits.h"

namespace {

enum class LinkControlOpcode {
    GroupVoiceUser = 0,
    UnitToUnitVoiceUser = 3,
    NetworkStatus = 36,
    NetworkStatusExplicit = 41,
};

// In the first byte of a trunking block.
constexpr uint8_t kTsbkProtected = 0x40;
constexpr uint8_t kTsbkOpcode = 0x3F;
constexpr uint8_t kNetworkStatusBroadcast = 0x3B;

// The 12 bits of the System ID follow the 20 of the WACN.
void ParseNetwork(std::span<const uint8_t> bits, size_t first, Phase1CallFields& fields) {
    // Both ends of a BitField range are included, so these are 20 bits and then 12.
    fields.wacn = BitField(bits, first, first + 19);
    fields.systemId = BitField(bits, first + 20, first + 31);
}

void ParseVoiceUser(std::span<const uint8_t> bits, Phase1CallFields& fields) {
    fields.manufacturerId = BitField(bits, 8, 15);
    fields.sourceId = BitField(bits, 48, 71);
    fields.emergency = static_cast<uint8_t>(BitField(bits, 16, 16));
}

}  // namespace

// Both this message and the encryption sync open with 72 bits that are not kept. Here the
// manufacturer ID comes next and moves the algorithm ID to bit 80.
void ParseHduFields(std::span<const uint8_t, 120> bits, Phase1CallFields& fields) {
    fields.manufacturerId = BitField(bits, 72, 79);
    fields.algorithmId = BitField(bits, 80, 87);
}

void ParseEncryptionSync(std::span<const uint8_t, 96> bits, Phase1CallFields& fields) {
    fields.algorithmId = BitField(bits, 72, 79);
}

bool ParseLinkControl(std::span<const uint8_t, 72> bits, Phase1CallFields& fields) {
    const bool isProtected = bits[0] != 0;
    if (isProtected) {
        return false;
    }
    // Bit 1 is not part of the opcode. A value outside the enum matches no case and falls through
    // to the last return.
    switch (static_cast<LinkControlOpcode>(BitField(bits, 2, 7))) {
    case LinkControlOpcode::GroupVoiceUser:
        ParseVoiceUser(bits, fields);
        fields.talkgroupId = BitField(bits, 32, 47);
        return false;
    case LinkControlOpcode::UnitToUnitVoiceUser:
        ParseVoiceUser(bits, fields);
        fields.destinationId = BitField(bits, 24, 47);
        return false;
    case LinkControlOpcode::NetworkStatus:
        ParseNetwork(bits, 16, fields);
        return true;
    case LinkControlOpcode::NetworkStatusExplicit:
        // There is one byte less before the WACN than in the other form, so the System ID is in
        // bits 28 to 39 instead of 36 to 47.
        ParseNetwork(bits, 8, fields);
        return true;
    }
    return false;
}

bool ParseTrunkingBlock(std::span<const uint8_t, 12> bytes, Phase1CallFields& fields) {
    if ((bytes[0] & kTsbkProtected) != 0 || (bytes[0] & kTsbkOpcode) != kNetworkStatusBroadcast) {
        return false;
    }
    // Byte 5 is shared: bytes 3 to 6 of 12 34 56 78 (hex) give WACN 12345 and System ID 678.
    fields.wacn = bytes[3] << 12 | bytes[4] << 4 | bytes[5] >> 4;
    fields.systemId = (bytes[5] & 0x0F) << 8 | bytes[6];
    return true;
}

void AppendPhase1Fields(std::string& body, const Phase1CallFields& fields) {
    AppendCallFields(body, fields);
    AppendField(body, "System ID", fields.systemId);
    AppendField(body, "Wacn", fields.wacn);
    AppendField(body, "BER", fields.bitErrorsPerMille);
}
