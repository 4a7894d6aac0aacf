// The remote-control messages, each the payload of one data frame: its number, then its body.
// The Build functions make the bytes. The Parse functions take a peer's bytes, trust none of them, and
// return nothing for a message that is to be ignored. Any thread.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "api/ISgDecoder.h"
#include "netmode/Frame.h"

// From the client to the server.

// 30: u8 mask
struct RcSetModeMask {
    uint8_t mask;  // a bit for each Standard, numbered like it

    bool operator==(const RcSetModeMask&) const = default;
};

// 31: u8 enabled, then for each rule: u8 length, its characters
struct RcSetFilterRules {
    std::vector<std::string> rules;  // free of control characters
    bool enabled;

    bool operator==(const RcSetFilterRules&) const = default;
};

// 32: u8 enabled, u8 use packet filter, u8 type
struct RcSetRecorder {
    bool enabled;
    bool usePacketFilter;
    uint8_t type;  // 1 DDC, 2 audio; a peer may send any value

    bool operator==(const RcSetRecorder&) const = default;
};

// 33: u8 slot. The only message that a client without full control sends.
struct RcSelectTimeslot {
    uint8_t slot;  // 0 or 1; a peer may send any value

    bool operator==(const RcSelectTimeslot&) const = default;
};

// 34: u32 WACN, u32 System ID, u32 color code, u8 automatic
struct RcSetNetIds {
    uint32_t wacn;
    uint32_t systemId;
    uint32_t colorCode;
    bool automatic;

    bool operator==(const RcSetNetIds&) const = default;
};

// 35: u8 on
struct RcSetAgc {
    bool on;

    bool operator==(const RcSetAgc&) const = default;
};

using RcClientMessage =
    std::variant<RcSetModeMask, RcSetFilterRules, RcSetRecorder, RcSelectTimeslot, RcSetNetIds, RcSetAgc>;

NxoBytes BuildModeMask(uint8_t mask);
// All the rules or no message, since half an allow list is another filter. There is none when a rule is
// longer than 255 characters or holds a control character, or when the message would exceed maxBytes.
std::optional<NxoBytes> BuildFilterRules(const std::vector<std::string>& rules, bool enabled,
                                         size_t maxBytes = kNxoMaxSentPayloadBytes);
NxoBytes BuildRecorderSettings(bool enabled, bool usePacketFilter, uint8_t type);
NxoBytes BuildTimeslot(uint8_t slot);
NxoBytes BuildNetIds(uint32_t wacn, uint32_t systemId, uint32_t colorCode, bool automatic);
NxoBytes BuildAgc(bool on);

std::optional<RcClientMessage> ParseClientMessage(NxoByteView message);

// From the server to the client.

// 1: u8 code, u16 text length, the text
struct RcEvent {
    EventCode code;    // RecordAllowed, RecordDenied, NoSignal or Quality
    std::string text;  // in a call record, free of control characters

    bool operator==(const RcEvent&) const = default;
};

// 2: u8 two slots, u16 value count, u8 samples per symbol, the samples as little-endian floats
struct RcDiagnostics {
    // Far above any signal, and small enough to be squared and summed.
    static constexpr float kSampleLimit = 1e9f;

    bool twoSlots;
    uint16_t valueCount;         // at most DiagBuffer::kCapacity
    uint8_t samplesPerSymbol;    // a peer may send any value, 0 included
    std::vector<float> samples;  // within kSampleLimit either way; their number need not be valueCount

    // The values behind `samples` stay as they were.
    void CopyTo(DiagBuffer& buffer) const;

    bool operator==(const RcDiagnostics&) const = default;
};

// 3: u8 ready
struct RcCodecState {
    bool ready;

    bool operator==(const RcCodecState&) const = default;
};

// 4: u8 state
struct RcRecorderLed {
    // The recorder knows states above it too, but those are the main window's own notices to it.
    static constexpr uint8_t kMaxState = 1;

    uint8_t state;  // 0 for off and 1 for a blink step

    bool operator==(const RcRecorderLed&) const = default;
};

// 5: understood, but never sent
using RcNetIds = RcSetNetIds;

using RcServerMessage = std::variant<RcEvent, RcDiagnostics, RcCodecState, RcRecorderLed, RcNetIds>;

NxoBytes BuildEvent(const EventRecord& event);
NxoBytes BuildDiagnostics(const DiagBuffer& diagnostics);
NxoBytes BuildCodecState(bool ready);
NxoBytes BuildRecorderState(uint8_t state);

std::optional<RcServerMessage> ParseServerMessage(NxoByteView message);
