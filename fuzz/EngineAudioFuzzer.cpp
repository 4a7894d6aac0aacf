// The host's audio blocks, of any shape and content, mixed with every other call of ISgDecoder in any
// order. The blocks hold noise, or pieces of real traffic so that the decoders get past their syncs.
//
// The input is a run of operations, each a byte that chooses it and then its arguments.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <memory>
#include <new>

#include "FuzzCheck.h"
#include "p25/TestEngine.h"
#include "plugin/EyePattern.h"
#include "transmitter/Phase1.h"
#include "transmitter/Phase2.h"

namespace {

constexpr uint32_t kClipRateHz = 48000;
constexpr uint32_t kRatesHz[] = {kClipRateHz, 44100, 96000, 8000, 22050, 192000, 768000, 1000, 999, 0};
constexpr size_t kMaxBlockFrames = 8192;
constexpr size_t kMaxChannels = 4;
constexpr size_t kMaxRules = 8;
constexpr tx::NetIds kIds{0xBEE07, 0x1A2, 659};

enum class Operation : uint8_t {
    Block,
    Rules,
    FilterEnabled,
    Agc,
    NetIds,
    Timeslot,
    AddStandard,
    RemoveStandard,
    OpenCodec,
    ReopenCodec,
    Serial,
    Events,
    Diagnostics,
    CodecPresence,
    kMaxValue = CodecPresence,
};

// A second of each kind of traffic, at kClipRateHz.
const std::vector<std::vector<float>>& Clips() {
    static const std::vector<std::vector<float>> clips = [] {
        const tx::Call call{.talkgroup = 101, .source = 4501};
        std::vector<tx::ImbeFrame> voice(2 * tx::kImbeFramesPerLdu, tx::SilentImbeFrame());
        tx::SlotTraffic first = tx::NetworkStatusTraffic(kIds);
        tx::Append(first, tx::CallTraffic(call, kIds.colorCode, tx::RandomVoice(18)));
        std::vector<std::vector<float>> all;
        all.push_back(tx::Modulate(tx::VoiceCall(0x293, call, voice), tx::Modulation::C4fm));
        for (const tx::Direction direction : {tx::Direction::Outbound, tx::Direction::Inbound}) {
            const tx::Symbols symbols = tx::Superframes(direction, kIds, first, tx::IdleTraffic(3));
            all.push_back(tx::Modulate(symbols, tx::ModulationOf(direction)));
        }
        return all;
    }();
    return clips;
}

class Session {
public:
    explicit Session(FuzzedDataProvider& input) : input_(input) {}

    void Run(Operation operation) {
        switch (operation) {
        case Operation::Block:
            return Block();
        case Operation::Rules:
            return Rules();
        case Operation::FilterEnabled:
            return engine_->SetFilterEnabled(input_.ConsumeIntegral<int32_t>());
        case Operation::Agc:
            return engine_->SetAgc(input_.ConsumeIntegral<int32_t>());
        case Operation::NetIds:
            return NetIds();
        case Operation::Timeslot:
            return engine_->SelectTimeslot(input_.ConsumeIntegralInRange<int32_t>(-1, 2));
        case Operation::AddStandard:
            return engine_->AddStandard(Standard{input_.ConsumeIntegralInRange<int32_t>(5, 8)});
        case Operation::RemoveStandard:
            return engine_->RemoveStandard(Standard{input_.ConsumeIntegralInRange<int32_t>(5, 8)});
        case Operation::OpenCodec:
            return engine_->OpenCodec(input_.ConsumeBool());
        case Operation::ReopenCodec:
            return engine_->ReopenCodec();
        case Operation::Serial:
            return Serial();
        case Operation::Events:
            return Events();
        case Operation::Diagnostics:
            return Diagnostics();
        case Operation::CodecPresence:
            engine_.direct.present = input_.ConsumeBool();
            engine_.manager.present = input_.ConsumeBool();
            return;
        }
    }

private:
    void Block() {
        const uint32_t rateHz =
            input_.ConsumeBool() ? input_.PickValueInArray(kRatesHz) : input_.ConsumeIntegral<uint32_t>();
        const auto channels = input_.ConsumeIntegralInRange<uint32_t>(0, kMaxChannels);
        const uint32_t bits = input_.ConsumeBool() ? 32 : input_.ConsumeIntegral<uint8_t>();
        const auto frames = input_.ConsumeIntegralInRange<uint32_t>(0, kMaxBlockFrames);
        const intptr_t context = input_.ConsumeIntegralInRange(0, 1);

        std::vector<float> storage(4 + size_t{frames} * channels);
        new (storage.data()) AudioBuffer{rateHz, bits, channels, frames};
        Fill(std::span(storage).subspan(4));
        const bool eventsWait =
            engine_->ProcessAudio(std::launder(reinterpret_cast<AudioBuffer*>(storage.data())), context);
        if (eventsWait && input_.ConsumeBool()) {
            Events();
        }
    }

    // Noise from the input, or the next piece of a clip with the input's noise on it.
    void Fill(std::span<float> samples) {
        const size_t clip = input_.ConsumeIntegralInRange<size_t>(0, Clips().size());
        if (clip == Clips().size()) {
            for (float& sample : samples) {
                sample = input_.ConsumeFloatingPoint<float>();
            }
            return;
        }
        const std::vector<float>& audio = Clips()[clip];
        const float noise = input_.ConsumeFloatingPointInRange(0.0f, 0.5f);
        for (float& sample : samples) {
            sample = audio[cursor_++ % audio.size()] + noise * (input_.ConsumeProbability<float>() - 0.5f);
        }
    }

    void Rules() {
        std::vector<std::string> rules(input_.ConsumeIntegralInRange<size_t>(0, kMaxRules));
        for (std::string& rule : rules) {
            rule = input_.ConsumeRandomLengthString();
        }
        engine_->SetFilterRules(rules);
    }

    void NetIds() {
        if (input_.ConsumeBool()) {
            engine_->SetNetIds(kIds.wacn, kIds.systemId, kIds.colorCode, input_.ConsumeBool());
            return;
        }
        engine_->SetNetIds(input_.ConsumeIntegral<int32_t>(), input_.ConsumeIntegral<int32_t>(),
                           input_.ConsumeIntegral<int32_t>(), input_.ConsumeBool());
    }

    void Serial() {
        std::array<char, kCodecSerialLength + 1> serial{};
        serial.back() = '#';
        char* out = serial.data();
        engine_->GetCodecSerial(&out);
        FUZZ_CHECK(serial.back() == '#');
        (void)engine_->IsCodecReady();
    }

    void Events() {
        EventRecord record{};
        for (EventRecord* lent = &record; engine_->GetEvent(&lent); record = {}) {
            FUZZ_CHECK(record.length >= 0 &&
                       static_cast<size_t>(record.length) <= EventRecord::kTextCapacity);
        }
    }

    // As the plug-in draws them.
    void Diagnostics() {
        auto buffer = std::make_unique<DiagBuffer>();
        buffer->valueCount = input_.ConsumeIntegral<int32_t>();
        DiagBuffer* lent = buffer.get();
        engine_->GetDiagnostics(&lent);
        const EyePattern eye(*buffer);
        for (size_t slot = 0; slot < 2; ++slot) {
            for (size_t trace = 0; trace < eye.TraceCount(slot); ++trace) {
                for (const float sample : eye.Trace(slot, trace)) {
                    FUZZ_CHECK(std::isfinite(sample));
                }
            }
        }
    }

    FuzzedDataProvider& input_;
    TestEngine engine_{kClipRateHz};
    size_t cursor_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    Session session(input);
    while (input.remaining_bytes() > 0) {
        session.Run(input.ConsumeEnum<Operation>());
    }
    return 0;
}
