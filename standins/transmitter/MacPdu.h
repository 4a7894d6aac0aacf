// Phase 2 signalling (TIA-102.BBAC): MAC PDUs and the messages inside them. A PDU is given without its
// padding and CRC, which depend on the burst that carries it. Others are made with Pack.
#pragma once

#include "transmitter/Bits.h"
#include "transmitter/Call.h"
#include "transmitter/Scrambler.h"

namespace tx {

Bits MacPtt(const Call& call);
Bits MacEndPtt(const Call& call, uint32_t colorCode);
Bits MacIdle(std::span<const uint8_t> messages = {});
Bits MacActive(std::span<const uint8_t> messages = {});
Bits MacHangtime(std::span<const uint8_t> messages = {});

enum class MessageForm { Abbreviated, Extended };

// The group or the unit-to-unit message, as the call is.
Bits VoiceChannelUserMessage(const Call& call, MessageForm form = MessageForm::Abbreviated);
Bits NetworkStatusMessage(const NetIds& ids, MessageForm form = MessageForm::Abbreviated);
Bits ManufacturerMessage(uint8_t manufacturer);

}  // namespace tx
