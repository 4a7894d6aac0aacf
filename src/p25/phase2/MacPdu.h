// Reads a Phase 2 MAC PDU (TIA-102.BBAC) into the call fields of its time slot.
#pragma once

#include <span>

#include "p25/CallRecord.h"
#include "p25/DecoderOwner.h"

using Phase2SlotFields = CallFields;

struct MacResult {
    bool valid = false;  // when false, no field has changed
    bool beginsCall = false;
    std::optional<NetIds> heardIds{};
};

// `bits` is the PDU with its CRC-12, one bit in each byte. `currentIds` complete a colour code that comes
// alone.
MacResult DecodeMacPdu(std::span<const uint8_t> bits, Phase2SlotFields& fields, const NetIds& currentIds);
