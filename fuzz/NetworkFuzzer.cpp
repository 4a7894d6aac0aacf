// What a networking peer sends: bytes in pieces of any size, cut into frames, and the hellos and messages
// inside them, read by either side. What is taken must survive being sent on: built again, it reads the same.
//
// The input is a run of pieces: a byte that says whether to frame the piece (with its type and a right CRC,
// which a fuzzer would hardly find) or to send it as it stands, a byte for its length, and then the piece.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "FuzzCheck.h"
#include "netmode/FNxoBaseClient.h"
#include "netmode/Hello.h"
#include "plugin/EyePattern.h"

namespace {

template <typename... Handlers>
struct Overloaded : Handlers... {
    using Handlers::operator()...;
};
template <typename... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;

void CheckResent(const RcClientMessage& message) {
    const NxoBytes again = std::visit(
        Overloaded{
            [](const RcSetModeMask& m) { return BuildModeMask(m.mask); },
            [](const RcSetFilterRules& m) {
                return BuildFilterRules(m.rules, m.enabled).value_or(NxoBytes{});
            },
            [](const RcSetRecorder& m) {
                return BuildRecorderSettings(m.enabled, m.usePacketFilter, m.type);
            },
            [](const RcSelectTimeslot& m) { return BuildTimeslot(m.slot); },
            [](const RcSetNetIds& m) { return BuildNetIds(m.wacn, m.systemId, m.colorCode, m.automatic); },
            [](const RcSetAgc& m) { return BuildAgc(m.on); },
        },
        message);
    // A filter that fills a whole frame is too long to be sent on.
    if (!again.empty()) {
        FUZZ_CHECK(ParseClientMessage(again) == message);
    }
}

// As the plug-in shows a peer's diagnostics: in its own buffer, as an eye pattern.
void ShowDiagnostics(const RcDiagnostics& diagnostics) {
    auto buffer = std::make_unique<DiagBuffer>();
    diagnostics.CopyTo(*buffer);
    const EyePattern eye(*buffer);
    for (size_t slot = 0; slot < 2; ++slot) {
        for (size_t trace = 0; trace < eye.TraceCount(slot); ++trace) {
            for (const float sample : eye.Trace(slot, trace)) {
                FUZZ_CHECK(std::isfinite(sample));
            }
        }
    }
    const auto again = ParseServerMessage(BuildDiagnostics(*buffer));
    FUZZ_CHECK(again && std::holds_alternative<RcDiagnostics>(*again));
    const auto& resent = std::get<RcDiagnostics>(*again);
    const size_t common = std::min<size_t>(diagnostics.valueCount, diagnostics.samples.size());
    FUZZ_CHECK(resent.valueCount == diagnostics.valueCount &&
               resent.samples.size() == diagnostics.valueCount);
    FUZZ_CHECK(std::ranges::equal(std::span(resent.samples).first(common),
                                  std::span(diagnostics.samples).first(common)));
}

void CheckResent(const RcServerMessage& message) {
    if (const auto* event = std::get_if<RcEvent>(&message)) {
        EventRecord record{
            .code = event->code, .length = static_cast<int32_t>(event->text.size()), .text = {}};
        std::ranges::copy(event->text, record.text);
        FUZZ_CHECK(ParseServerMessage(BuildEvent(record)) == message);
    } else if (const auto* diagnostics = std::get_if<RcDiagnostics>(&message)) {
        ShowDiagnostics(*diagnostics);
    } else if (const auto* state = std::get_if<RcCodecState>(&message)) {
        FUZZ_CHECK(ParseServerMessage(BuildCodecState(state->ready)) == message);
    } else if (const auto* led = std::get_if<RcRecorderLed>(&message)) {
        FUZZ_CHECK(ParseServerMessage(BuildRecorderState(led->state)) == message);
    }
}

// A hello whose four settings all read is sent on as the client would send it.
void CheckHello(NxoByteView payload) {
    const auto records = SplitHello(payload);
    if (!records) {
        return;
    }
    std::vector<RcClientMessage> settings;
    for (const NxoByteView record : *records) {
        if (const auto message = ParseClientMessage(record)) {
            CheckResent(*message);
            settings.push_back(*message);
        }
    }
    if (settings.size() != 4 || !std::holds_alternative<RcSetModeMask>(settings[0]) ||
        !std::holds_alternative<RcSetRecorder>(settings[1]) ||
        !std::holds_alternative<RcSetNetIds>(settings[2]) ||
        !std::holds_alternative<RcSetFilterRules>(settings[3])) {
        return;
    }
    const NxoHelloState state{std::get<RcSetModeMask>(settings[0]), std::get<RcSetRecorder>(settings[1]),
                              std::get<RcSetNetIds>(settings[2]), std::get<RcSetFilterRules>(settings[3])};
    NxoBytes hello(kNxoHelloSignature.begin(), kNxoHelloSignature.end());
    if (!AppendHelloRecords(hello, state)) {
        return;
    }
    const auto again = SplitHello(hello);
    FUZZ_CHECK(again && again->size() == 4);
    for (size_t i = 0; i < 4; ++i) {
        FUZZ_CHECK(ParseClientMessage((*again)[i]) == settings[i]);
    }
}

struct Delivery {
    NxoFrameType type;
    NxoBytes payload;

    bool operator==(const Delivery&) const = default;
};

// Reads like either side, and keeps what it was handed.
class Peer final : public FNxoBaseClient {
public:
    using FNxoBaseClient::ParseReceived;

    std::vector<Delivery> deliveries;

private:
    bool OnHello(NxoByteView payload, uint16_t) override {
        Keep(NxoFrameType::Hello, payload);
        CheckHello(payload);
        return true;
    }

    bool OnData(NxoByteView payload, uint16_t) override {
        Keep(NxoFrameType::Data, payload);
        if (const auto message = ParseClientMessage(payload)) {
            CheckResent(*message);
        }
        if (const auto message = ParseServerMessage(payload)) {
            CheckResent(*message);
        }
        return true;
    }

    bool OnEnd(NxoByteView payload, uint16_t) override {
        Keep(NxoFrameType::End, payload);
        return false;
    }

    void Keep(NxoFrameType type, NxoByteView payload) {
        deliveries.push_back({type, {payload.begin(), payload.end()}});
    }
};

NxoBytes NextPiece(FuzzedDataProvider& input) {
    const uint8_t form = input.ConsumeIntegral<uint8_t>();
    const size_t length = input.ConsumeIntegral<uint8_t>() * (form & 0x80 ? 64 : 1);
    NxoBytes piece = input.ConsumeBytes<uint8_t>(length);
    if ((form & 0x40) != 0) {
        piece = NxoBuildFrame(NxoFrameType{static_cast<uint8_t>(form & 0x03)}, piece);
    }
    return piece;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    Peer peer;
    while (input.remaining_bytes() > 0) {
        if (!peer.ParseReceived(NextPiece(input), 0)) {
            break;
        }
    }

    // What was taken, framed again and sent in one piece, is taken the same.
    Peer again;
    NxoBytes stream;
    for (const Delivery& delivery : peer.deliveries) {
        const NxoBytes frame = NxoBuildFrame(delivery.type, delivery.payload);
        if (frame.empty()) {
            return 0;  // a peer may send a little more than we frame
        }
        stream.insert(stream.end(), frame.begin(), frame.end());
    }
    again.ParseReceived(stream, 0);
    FUZZ_CHECK(again.deliveries == peer.deliveries);
    return 0;
}
