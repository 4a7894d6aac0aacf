#include "netmode/RemoteControl.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <string_view>

namespace {

static_assert(std::endian::native == std::endian::little, "samples travel as memory holds them");

enum MessageNumber : uint8_t {
    kEvent = 1,
    kDiagnostics = 2,
    kCodecState = 3,
    kRecorderLed = 4,
    kNetIds = 5,
    kSetModeMask = 30,
    kSetFilterRules = 31,
    kSetRecorder = 32,
    kSelectTimeslot = 33,
    kSetNetIds = 34,
    kSetAgc = 35,
};

// Every message has a number and at least one byte of body.
constexpr size_t kShortestMessageBytes = 2;

// A peer's text ends up in the rule file and the call log, where a line break would forge a line.
bool HasControlCharacter(std::string_view text) {
    return std::ranges::any_of(text, [](unsigned char c) { return c < ' ' || c == '\x7F'; });
}

size_t CountWithin(int32_t count, size_t capacity) {
    return std::min(static_cast<size_t>(std::max(count, 0)), capacity);
}

std::optional<RcSetFilterRules> ParseFilterRules(NxoByteView body) {
    RcSetFilterRules filter{.rules = {}, .enabled = body[0] != 0};
    for (NxoByteView rest = body.subspan(1); !rest.empty();) {
        const size_t length = rest[0];
        if (length >= rest.size()) {
            return std::nullopt;
        }
        const NxoByteView rule = rest.subspan(1, length);
        if (HasControlCharacter(filter.rules.emplace_back(rule.begin(), rule.end()))) {
            return std::nullopt;
        }
        rest = rest.subspan(1 + length);
    }
    return filter;
}

std::optional<RcSetRecorder> ParseRecorder(NxoByteView body) {
    constexpr size_t kBodyBytes = 3;
    if (body.size() < kBodyBytes) {
        return std::nullopt;
    }
    return RcSetRecorder{.enabled = body[0] == 1, .usePacketFilter = body[1] == 1, .type = body[2]};
}

// Three 32-bit words, then the flag.
std::optional<RcSetNetIds> ParseNetIds(NxoByteView body) {
    constexpr size_t kWordBytes = sizeof(uint32_t);
    constexpr size_t kFlagOffset = 3 * kWordBytes;
    if (body.size() <= kFlagOffset) {
        return std::nullopt;
    }
    return RcSetNetIds{.wacn = NxoReadBE32(body, 0),
                       .systemId = NxoReadBE32(body, kWordBytes),
                       .colorCode = NxoReadBE32(body, 2 * kWordBytes),
                       .automatic = body[kFlagOffset] != 0};
}

// The text runs to the end of the message, whatever its length field says.
std::optional<RcEvent> ParseEvent(NxoByteView body) {
    constexpr size_t kHeadBytes = 3;
    if (body.size() < kHeadBytes || body.size() > EventRecord::kTextCapacity) {
        return std::nullopt;
    }
    RcEvent event{.code = EventCode{body[0]}, .text = {body.begin() + kHeadBytes, body.end()}};
    switch (event.code) {
    case EventCode::RecordAllowed:
    case EventCode::RecordDenied:
        if (HasControlCharacter(event.text)) {
            return std::nullopt;
        }
        return event;
    case EventCode::NoSignal:
    case EventCode::Quality:
        return event;
    default:
        return std::nullopt;
    }
}

float HarmlessSample(NxoByteView bytes) {
    float sample = 0;
    std::memcpy(&sample, bytes.data(), sizeof sample);
    constexpr float kLimit = RcDiagnostics::kSampleLimit;
    return std::isfinite(sample) ? std::clamp(sample, -kLimit, kLimit) : 0.0f;
}

std::optional<RcDiagnostics> ParseDiagnostics(NxoByteView body) {
    constexpr size_t kHeadBytes = 4;
    if (body.size() < kHeadBytes || body.size() - kHeadBytes > sizeof(DiagBuffer::values)) {
        return std::nullopt;
    }
    RcDiagnostics diagnostics{.twoSlots = body[0] == 1,
                              .valueCount = NxoReadBE16(body, 1),
                              .samplesPerSymbol = body[3],
                              .samples = std::vector<float>((body.size() - kHeadBytes) / sizeof(float))};
    if (diagnostics.valueCount > DiagBuffer::kCapacity) {
        return std::nullopt;
    }
    for (size_t i = 0; i < diagnostics.samples.size(); ++i) {
        diagnostics.samples[i] = HarmlessSample(body.subspan(kHeadBytes + i * sizeof(float)));
    }
    return diagnostics;
}

std::optional<RcRecorderLed> ParseRecorderLed(NxoByteView body) {
    if (body[0] > RcRecorderLed::kMaxState) {
        return std::nullopt;
    }
    return RcRecorderLed{body[0]};
}

}  // namespace

NxoBytes BuildModeMask(uint8_t mask) {
    return {kSetModeMask, mask};
}

std::optional<NxoBytes> BuildFilterRules(const std::vector<std::string>& rules, bool enabled,
                                         size_t maxBytes) {
    NxoBytes message{kSetFilterRules, enabled};
    for (const std::string& rule : rules) {
        if (rule.size() > UINT8_MAX || HasControlCharacter(rule)) {
            return std::nullopt;
        }
        message.push_back(static_cast<uint8_t>(rule.size()));
        message.insert(message.end(), rule.begin(), rule.end());
    }
    if (message.size() > maxBytes) {
        return std::nullopt;
    }
    return message;
}

NxoBytes BuildRecorderSettings(bool enabled, bool usePacketFilter, uint8_t type) {
    return {kSetRecorder, enabled, usePacketFilter, type};
}

NxoBytes BuildTimeslot(uint8_t slot) {
    return {kSelectTimeslot, slot};
}

NxoBytes BuildNetIds(uint32_t wacn, uint32_t systemId, uint32_t colorCode, bool automatic) {
    NxoBytes message{kSetNetIds};
    NxoAppendBE32(message, wacn);
    NxoAppendBE32(message, systemId);
    NxoAppendBE32(message, colorCode);
    message.push_back(automatic);
    return message;
}

NxoBytes BuildAgc(bool on) {
    return {kSetAgc, on};
}

std::optional<RcClientMessage> ParseClientMessage(NxoByteView message) {
    if (message.size() < kShortestMessageBytes) {
        return std::nullopt;
    }
    const NxoByteView body = message.subspan(1);
    switch (message[0]) {
    case kSetModeMask:
        return RcSetModeMask{body[0]};
    case kSetFilterRules:
        return ParseFilterRules(body);
    case kSetRecorder:
        return ParseRecorder(body);
    case kSelectTimeslot:
        return RcSelectTimeslot{body[0]};
    case kSetNetIds:
        return ParseNetIds(body);
    case kSetAgc:
        return RcSetAgc{body[0] != 0};
    default:
        return std::nullopt;
    }
}

void RcDiagnostics::CopyTo(DiagBuffer& buffer) const {
    buffer.twoSlots = twoSlots;
    buffer.valueCount = valueCount;
    buffer.samplesPerSymbol = samplesPerSymbol;
    std::ranges::copy(samples, buffer.values);
}

NxoBytes BuildEvent(const EventRecord& event) {
    const size_t length = CountWithin(event.length, EventRecord::kTextCapacity);
    NxoBytes message{kEvent, static_cast<uint8_t>(event.code)};
    NxoAppendBE16(message, static_cast<uint16_t>(length));
    message.insert(message.end(), event.text, event.text + length);
    return message;
}

NxoBytes BuildDiagnostics(const DiagBuffer& diagnostics) {
    const size_t count = CountWithin(diagnostics.valueCount, DiagBuffer::kCapacity);
    NxoBytes message{kDiagnostics, diagnostics.twoSlots != 0};
    NxoAppendBE16(message, static_cast<uint16_t>(count));
    message.push_back(static_cast<uint8_t>(diagnostics.samplesPerSymbol));
    const auto* samples = reinterpret_cast<const uint8_t*>(diagnostics.values);
    message.insert(message.end(), samples, samples + count * sizeof(float));
    return message;
}

NxoBytes BuildCodecState(bool ready) {
    return {kCodecState, ready};
}

NxoBytes BuildRecorderState(uint8_t state) {
    return {kRecorderLed, state};
}

std::optional<RcServerMessage> ParseServerMessage(NxoByteView message) {
    if (message.size() < kShortestMessageBytes) {
        return std::nullopt;
    }
    const NxoByteView body = message.subspan(1);
    switch (message[0]) {
    case kEvent:
        return ParseEvent(body);
    case kDiagnostics:
        return ParseDiagnostics(body);
    case kCodecState:
        return RcCodecState{body[0] == 1};
    case kRecorderLed:
        return ParseRecorderLed(body);
    case kNetIds:
        return ParseNetIds(body);
    default:
        return std::nullopt;
    }
}
