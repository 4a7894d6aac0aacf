// What is known of a Phase 1 call, and the messages that tell it (TIA-102.BAAA, TIA-102.AABF, TIA-102.AABC).
// Each message arrives corrected. `bits` holds one bit in a byte, first bit first.
#pragma once

#include <span>

#include "p25/CallRecord.h"

struct Phase1CallFields : CallFields {
    std::optional<int32_t> systemId;
    std::optional<int32_t> wacn;
    std::optional<int32_t> bitErrorsPerMille;
    std::optional<uint8_t> emergency;  // of the voice user's link control; kept, but not in the record
};

void ParseHduFields(std::span<const uint8_t, 120> bits, Phase1CallFields& fields);
void ParseEncryptionSync(std::span<const uint8_t, 96> bits, Phase1CallFields& fields);
// These two return true when the message named the network: its WACN and System ID.
bool ParseLinkControl(std::span<const uint8_t, 72> bits, Phase1CallFields& fields);
bool ParseTrunkingBlock(std::span<const uint8_t, 12> bytes, Phase1CallFields& fields);

void AppendPhase1Fields(std::string& body, const Phase1CallFields& fields);
