// Damaged but still decodable traffic of either phase, through the engine at any rate and in blocks of any
// length, with settings that match the traffic or do not. Whatever the air brings, the events are sound.
#include "EngineFrames.h"
#include "FuzzCheck.h"
#include "p25/TestEngine.h"

namespace {

// Runs one damaged transmission through a fresh engine and checks the events it leaves behind. The
// channel and the engine settings are drawn before the traffic, so a long transmission cannot
// starve them of input. The symbols are then built, damaged and modulated to suit their kind, and
// the engine is configured before it hears anything.
constexpr uint32_t kRatesHz[] = {44100, 48000, 96000, 22050, 192000};
constexpr size_t kMaxBlockFrames = 4096;

// ConsumeEnum draws from 0 to kMaxValue, so a kind added at the end is reached only if kMaxValue
// moves with it.
enum class Traffic : uint8_t { Phase1, Outbound, Inbound, kMaxValue = Inbound };

tx::Symbols ConsumeTraffic(FuzzedDataProvider& input, Traffic traffic, const tx::NetIds& ids) {
    if (traffic == Traffic::Phase1) {
        return fuzz::Phase1Traffic(input, ids);
    }
    const auto direction = traffic == Traffic::Inbound ? tx::Direction::Inbound : tx::Direction::Outbound;
    // Separate statements fix which slot reads the input first; function arguments would leave
    // that to the compiler.
    const tx::SlotTraffic first = fuzz::SlotTraffic(input, ids);
    const tx::SlotTraffic second = fuzz::SlotTraffic(input, ids);
    return tx::Superframes(direction, ids, first, second);
}

// Must agree with the direction that ConsumeTraffic picks; the default stands for Inbound.
tx::Modulation ModulationOf(Traffic traffic) {
    switch (traffic) {
    case Traffic::Phase1:
        return tx::Modulation::C4fm;
    case Traffic::Outbound:
        return tx::Modulation::HDqpsk;
    default:
        return tx::Modulation::HCpm;
    }
}

void CheckEvents(const TestEngine& engine) {
    for (const DecoderDriver::Event& event : engine.events) {
        FUZZ_CHECK(event.text.size() <= EventRecord::kTextCapacity);
        if (event.code == EventCode::RecordAllowed || event.code == EventCode::RecordDenied) {
            // The unsigned parameter matters: as a signed char, byte 0xE9 would be -23 and pass
            // for a control character.
            FUZZ_CHECK(
                std::ranges::none_of(event.text, [](unsigned char c) { return c < ' ' || c == '\x7F'; }));
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    const Traffic traffic = input.ConsumeEnum<Traffic>();
    const tx::NetIds ids = fuzz::ConsumeIds(input);
    tx::Channel channel{.rateHz = input.PickValueInArray(kRatesHz)};
    channel.level = input.ConsumeFloatingPointInRange(0.02, 1.0);
    channel.offset = input.ConsumeFloatingPointInRange(-0.05, 0.05);
    // At 48000 Hz, 100 ppm is a drift of 4.8 samples a second.
    channel.clockErrorPpm = input.ConsumeFloatingPointInRange(-100.0, 100.0);
    const bool knownIds = input.ConsumeBool();
    const bool autoIds = input.ConsumeBool();
    const int32_t slot = input.ConsumeBool();
    const bool filter = input.ConsumeBool();
    const size_t blockFrames = input.ConsumeIntegralInRange<size_t>(1, kMaxBlockFrames);

    tx::Symbols symbols = ConsumeTraffic(input, traffic, ids);
    fuzz::Damage(input, symbols);

    TestEngine engine(channel.rateHz);
    engine.blockFrames = blockFrames;
    engine->OpenCodec(false);
    // Otherwise the engine starts without the identities that the traffic was built with.
    if (knownIds) {
        engine->SetNetIds(static_cast<int32_t>(ids.wacn), static_cast<int32_t>(ids.systemId),
                          static_cast<int32_t>(ids.colorCode), autoIds);
    }
    engine->SelectTimeslot(slot);
    if (filter) {
        // Denies one talkgroup and allows the rest, so both kinds of record event are possible.
        engine->SetFilterRules({"APCO;TGID: 101;Deny", "APCO;Allow"});
        engine->SetFilterEnabled(1);
    }
    engine.Feed(tx::Modulate(symbols, ModulationOf(traffic), channel));
    // Comes before the check, so that events raised after the signal ends are checked too.
    engine.FeedSilence(100);
    CheckEvents(engine);
    return 0;
}
