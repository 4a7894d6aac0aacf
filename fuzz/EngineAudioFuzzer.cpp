// The host's audio blocks, of any shape and content, mixed with every other call of ISgDecoder in any
// order. The blocks hold noise, or pieces of real traffic so that the decoders get past their syncs.
//
// The input is a run of operations, each a byte that chooses it and then its arguments.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <random>

#include "FuzzCheck.h"
#include "p25/TestEngine.h"
#include "plugin/EyePattern.h"
#include "transmitter/Phase1.h"
#include "transmitter/Phase2.h"

namespace {

constexpr uint32_t kClipRateHz = 48000;
constexpr uint32_t kRatesHz[] = {kClipRateHz, 44100, 96000, 8000, 22050, 192000, 768000, 1000, 999, 0};
// The header's length counted in floats, so that a block can lie in one float vector with its
// samples right behind the header.
constexpr size_t kHeadFloats = sizeof(AudioBuffer) / sizeof(float);
constexpr size_t kMaxBlockFrames = 8192;
constexpr uint32_t kBlockFrames[] = {480, 441, 960, 4800, 1, 8192};
constexpr size_t kMaxChannels = 4;
constexpr size_t kMaxRules = 8;
constexpr tx::NetIds kIds{0xBEE07, 0x1A2, 659};
// The last four are finite, so a block with no other odd values still has its output checked in
// Block; a NaN or an infinity exempts it.
constexpr float kOddValues[] = {std::numeric_limits<float>::quiet_NaN(),
                                std::numeric_limits<float>::infinity(),
                                -std::numeric_limits<float>::infinity(),
                                std::numeric_limits<float>::max(),
                                -std::numeric_limits<float>::max(),
                                std::numeric_limits<float>::denorm_min(),
                                1e6f};

// ConsumeEnum draws from 0 to kMaxValue, so the values must run on from zero without gaps and
// kMaxValue must name the last, or later ones would not be drawn. A new operation anywhere also
// changes what saved inputs do: with these fifteen, a byte of 17 gives 17 % 15 = 2, FilterEnabled.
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
    CodecSpeech,
    kMaxValue = CodecSpeech,
};

// A second of each kind of traffic, at kClipRateHz.
const std::vector<std::vector<float>>& Clips() {
    // Built on the first call and kept for the life of the process, so the cost of modulating is
    // not paid again for each input.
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

// Plays one input against one engine. The engine lives as long as the session, so each operation
// meets whatever state the earlier ones left; a new session starts afresh, so an input gives its
// result without the inputs before it.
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
            // Only the pretend hardware changes here and the engine is not called, so a later
            // operation may find a codec that has come or gone.
            engine_.direct.present = input_.ConsumeBool();
            engine_.manager.present = input_.ConsumeBool();
            return;
        case Operation::CodecSpeech:
            return CodecSpeech();
        }
    }

private:
    // With few bytes left, the block is one that the engine takes.
    void Block() {
        // A spent input answers false to each ConsumeBool and gives the first entry of each array,
        // so the fields fall back to 48000 Hz, two channels, 32 bits, 480 frames and context 1.
        const uint32_t rateHz =
            input_.ConsumeBool() ? input_.ConsumeIntegral<uint32_t>() : input_.PickValueInArray(kRatesHz);
        const uint32_t channels =
            input_.ConsumeBool() ? input_.ConsumeIntegralInRange<uint32_t>(0, kMaxChannels) : 2;
        const uint32_t bits = input_.ConsumeBool() ? input_.ConsumeIntegral<uint8_t>() : 32;
        const uint32_t frames = input_.ConsumeBool()
                                    ? input_.ConsumeIntegralInRange<uint32_t>(0, kMaxBlockFrames)
                                    : input_.PickValueInArray(kBlockFrames);
        const intptr_t context = input_.ConsumeBool() ? 0 : 1;

        // Each sample takes four bytes whatever `bits` claims. A header that says 64 bits thus
        // promises more than the vector holds, and an engine that believed it would read past the
        // end.
        std::vector<float> storage(kHeadFloats + size_t{frames} * channels);
        new (storage.data()) AudioBuffer{rateHz, bits, channels, frames};
        const std::span<float> samples = std::span(storage).subspan(kHeadFloats);
        Fill(samples, channels);
        // The copy takes in the header too, so the comparison below also notices a changed rate or
        // frame count.
        const std::vector<float> before = storage;
        const bool eventsWait =
            engine_->ProcessAudio(std::launder(reinterpret_cast<AudioBuffer*>(storage.data())), context);

        // A block that the engine may not touch keeps every bit; one that it plays into stays sound.
        if (context == 0 || bits != 32 || channels != 2) {
            // Compared as bytes, because a NaN from Fill is unequal to itself and would fail a
            // comparison of floats.
            FUZZ_CHECK(std::memcmp(storage.data(), before.data(), storage.size() * sizeof(float)) == 0);
        } else if (std::ranges::all_of(before, [](float sample) { return std::isfinite(sample); })) {
            // `samples` looks into `storage`, so these are the values after the engine has played
            // into the block.
            FUZZ_CHECK(std::ranges::all_of(samples, [](float sample) { return std::isfinite(sample); }));
        }
        // Events are sometimes left waiting, so that later operations run with records still
        // queued.
        if (eventsWait && input_.ConsumeBool()) {
            Events();
        }
    }

    // The next piece of a clip, or nothing, with noise on it and now and then a value that is no sound at
    // all. The noise is made from a seed, so that one block costs only a few bytes and an input holds many.
    void Fill(std::span<float> samples, size_t channels) {
        // The range includes the number of clips itself, which stands for no clip: with three
        // clips, 0 to 2 choose one and 3 leaves the noise alone.
        const size_t clip = input_.ConsumeIntegralInRange<size_t>(0, Clips().size());
        const float noise = input_.ConsumeFloatingPointInRange(0.0f, 2.0f);
        // 0 means no odd values; 100 would replace about one sample in a hundred.
        const uint32_t oddOneIn = input_.ConsumeBool() ? input_.ConsumeIntegralInRange(2, 1000) : 0;
        std::minstd_rand random(input_.ConsumeIntegral<uint32_t>());
        std::uniform_real_distribution<float> spread(-noise, noise);
        for (size_t i = 0; i < samples.size(); ++i) {
            float& sample = samples[i];
            sample = spread(random);
            if (clip < Clips().size()) {
                // Each frame's channels all hear the clip.
                sample += Clips()[clip][(cursor_ + i / channels) % Clips()[clip].size()];
            }
            if (oddOneIn != 0 && random() % oddOneIn == 0) {
                sample = kOddValues[random() % std::size(kOddValues)];
            }
        }
        // Counted in frames, not samples: a stereo block of 480 frames has 960 samples and moves
        // the cursor by 480, so the next block with the same clip goes on where this one stopped
        // and the decoders hear unbroken traffic. With no channels there are no samples either,
        // and the max only prevents a division by zero.
        cursor_ += samples.size() / std::max<size_t>(channels, 1);
    }

    // 20 ms of speech from the vocoder hardware, whether or not the engine sent it a frame.
    void CodecSpeech() {
        PcmBuffer speech;
        std::minstd_rand random(input_.ConsumeIntegral<uint32_t>());
        // Up to 65535, twice what a sample can hold, so that loud draws are clipped: at 65535
        // about half the samples end at one of the limits, while 99 keeps them between -100 and
        // 99. The spread is drawn in 32 bits to leave room for this before the clamp.
        const auto loudest = input_.ConsumeIntegral<uint16_t>();
        std::uniform_int_distribution<int32_t> spread(-loudest - 1, loudest);
        for (int16_t& sample : speech) {
            sample = static_cast<int16_t>(std::clamp<int32_t>(spread(random), INT16_MIN, INT16_MAX));
        }
        (input_.ConsumeBool() ? engine_.manager : engine_.direct).DeliverPcm(speech);
    }

    void Rules() {
        // The strings may hold any bytes, zeros among them, and once the input is spent the
        // remaining rules are empty.
        std::vector<std::string> rules(input_.ConsumeIntegralInRange<size_t>(0, kMaxRules));
        for (std::string& rule : rules) {
            rule = input_.ConsumeRandomLengthString();
        }
        engine_->SetFilterRules(rules);
    }

    void NetIds() {
        // These are the identifiers the two superframe clips are sent with. Arbitrary integers
        // would hardly ever match them, so this branch lets the engine be set for the traffic it
        // hears.
        if (input_.ConsumeBool()) {
            engine_->SetNetIds(kIds.wacn, kIds.systemId, kIds.colorCode, input_.ConsumeBool());
            return;
        }
        engine_->SetNetIds(input_.ConsumeIntegral<int32_t>(), input_.ConsumeIntegral<int32_t>(),
                           input_.ConsumeIntegral<int32_t>(), input_.ConsumeBool());
    }

    void Serial() {
        // One byte longer than the serial, with a mark in the last place. A terminator written
        // after a full-length serial would overwrite the mark and fail the check.
        std::array<char, kCodecSerialLength + 1> serial{};
        serial.back() = '#';
        char* out = serial.data();
        engine_->GetCodecSerial(&out);
        FUZZ_CHECK(serial.back() == '#');
        (void)engine_->IsCodecReady();
    }

    void Events() {
        EventRecord record{};
        // Drains the queue until GetEvent returns false, and clears the record after each event so
        // that nothing of one is left in the next.
        for (EventRecord* lent = &record; engine_->GetEvent(&lent); record = {}) {
            FUZZ_CHECK(record.length >= 0 &&
                       static_cast<size_t>(record.length) <= EventRecord::kTextCapacity);
        }
    }

    // As the plug-in draws them.
    void Diagnostics() {
        auto buffer = std::make_unique<DiagBuffer>();
        // Goes in as any number, negative ones too, and the answer of GetDiagnostics is not looked
        // at, so EyePattern must cope with whatever count the buffer then holds and still give
        // finite points.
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

    // Shared with the loop that calls Run: what an operation draws here is gone from the bytes
    // left for further operations.
    FuzzedDataProvider& input_;
    TestEngine engine_{kClipRateHz};
    size_t cursor_ = 0;
};

}  // namespace

// Choosing an operation uses up a byte, so the loop ends even on a run of operations without
// arguments, such as ReopenCodec. The last operation may run short of bytes and then works with
// the lowest value of each range.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    Session session(input);
    while (input.remaining_bytes() > 0) {
        session.Run(input.ConsumeEnum<Operation>());
    }
    return 0;
}
