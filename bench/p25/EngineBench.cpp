// What a channel costs. Idle, with every decoder searching noise, the engine may take at most twice the time
// of its resamplers alone ("x_resamplers"), and must allocate nothing ("allocations").
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

#include "p25/Resamplers.h"
#include "p25/TestEngine.h"
#include "transmitter/Modulator.h"
#include "transmitter/Phase1.h"
#include "transmitter/Phase2.h"
#include "transmitter/Radios.h"

namespace {

// Measures the engine on idle noise and on two kinds of call, and counts heap allocations by
// replacing the global operator new. Loop owns the engine, the audio and the host's block; each
// iteration loads the next 1024 samples and then processes them. IdleChannel keeps its own clock
// and reads this count on either side of the engine's turn, while the call benchmarks rely on the
// framework's time for the whole iteration.
size_t allocationCount = 0;

}  // namespace

// Inlined, these would look to the compiler like mismatched pairs.
[[gnu::noinline]] void* operator new(size_t size) {
    // The replacement serves the whole program, and the standard new[] calls it too, so the total
    // means nothing by itself: take the difference across the code in question. Direct calls of
    // malloc are not counted.
    ++allocationCount;
    if (void* const memory = std::malloc(size)) {
        return memory;
    }
    throw std::bad_alloc();
}

[[gnu::noinline]] void operator delete(void* memory) noexcept {
    std::free(memory);
}

[[gnu::noinline]] void operator delete(void* memory, size_t) noexcept {
    operator delete(memory);
}

namespace {

constexpr size_t kBlockFrames = 1024;

template <typename Work>
double Seconds(Work work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Plays some audio to an engine over and over.
class Loop {
public:
    // The block is built from audio_, not from the parameter, which has been moved from by then;
    // this relies on audio_ being declared before block_. The audio must hold at least
    // kBlockFrames samples.
    Loop(uint32_t rateHz, std::vector<float> audio)
        : engine_(rateHz), audio_(std::move(audio)), block_(rateHz, std::span(audio_).first(kBlockFrames)) {
        LoadNextBlock();
        // One block goes through here, so that what the engine does only on its first block is
        // neither timed nor counted.
        Process();
    }

    std::span<const float> LoadNextBlock() {
        // Moves on only if another full block fits, else starts again. With 5000 samples the
        // positions run 0, 1024, 2048, 3072, 0, and the last 904 samples are never played.
        position_ = position_ + 2 * kBlockFrames <= audio_.size() ? position_ + kBlockFrames : 0;
        for (size_t i = 0; i < kBlockFrames; ++i) {
            // The block is interleaved: the audio goes into the even places, and the odd ones are
            // left as they are.
            block_.Samples()[2 * i] = audio_[position_ + i];
        }
        return std::span(audio_).subspan(position_, kBlockFrames);
    }

    TestEngine& Engine() { return engine_; }

    void Process() {
        EventRecord record;
        EventRecord* lent = &record;
        if (engine_->ProcessAudio(block_.Get(), 1)) {
            // Takes events until none is left, so that they do not pile up from block to block.
            while (engine_->GetEvent(&lent)) {
            }
        }
    }

private:
    TestEngine engine_;
    std::vector<float> audio_;
    HostBlock block_;
    size_t position_ = 0;
};

// Needs the sample rate as the benchmark's first argument, and a finished loop, as it counts the
// iterations: 1000 at 48000 Hz give 21.3 s.
double AudioSeconds(const benchmark::State& state) {
    return static_cast<double>(state.iterations() * kBlockFrames) / static_cast<double>(state.range(0));
}

// The engine and the bare resamplers take turns block by block, so that the machine's load hits both alike.
void IdleChannel(benchmark::State& state) {
    const auto rateHz = static_cast<uint32_t>(state.range(0));
    Loop loop(rateHz, tx::Quiet(20, {.rateHz = rateHz, .noise = 0.3}));
    // As the three decoders have them.
    constexpr std::array kInputs = {kPhase1InputFilter, kPhase2InboundInputFilter,
                                    kPhase2OutboundInputFilter};
    std::array<TFIR_F32, kInputs.size()> resamplers;
    for (size_t i = 0; i < resamplers.size(); ++i) {
        SetupInputResampler(resamplers[i], rateHz, kInputs[i]);
    }
    // One buffer serves all three, since they share the input and working rates; each overwrites
    // the last one's output, which nobody reads.
    std::vector<float> resampled(resamplers[0].MaxOutputCount(kBlockFrames));

    double engineSeconds = 0;
    double resamplerSeconds = 0;
    size_t allocations = 0;
    for ([[maybe_unused]] auto iteration : state) {
        const std::span<const float> input = loop.LoadNextBlock();
        const size_t allocationsBefore = allocationCount;
        engineSeconds += Seconds([&] { loop.Process(); });
        allocations += allocationCount - allocationsBefore;
        resamplerSeconds += Seconds([&] {
            for (TFIR_F32& resampler : resamplers) {
                resampler.Process(resampled.data(), input.data(), kBlockFrames);
            }
        });
    }
    // The engine's time includes its own resampling, so 2 means that all the rest costs as much as
    // the filters.
    state.counters["x_resamplers"] = engineSeconds / resamplerSeconds;
    // Divides by the engine's own seconds, because the framework's time would also hold the bare
    // resamplers and the copying.
    state.counters["x_real_time"] = AudioSeconds(state) / engineSeconds;
    state.counters["allocations"] = static_cast<double>(allocations);
}
BENCHMARK(IdleChannel)->Arg(32000)->Arg(44100)->Arg(48000)->Arg(96000)->Arg(192000);

void Phase1Call(benchmark::State& state) {
    const auto rateHz = static_cast<uint32_t>(state.range(0));
    std::vector<tx::ImbeFrame> voice;
    for (uint32_t seed = 1; seed <= 180; ++seed) {
        voice.push_back(tx::EncodeImbeFrame(tx::ToBits(tx::RandomSymbols(44, seed))));
    }
    Loop loop(rateHz,
              tx::Modulate(tx::VoiceCall(0x293, {}, voice), tx::Modulation::C4fm, {.rateHz = rateHz}));
    for ([[maybe_unused]] auto iteration : state) {
        loop.LoadNextBlock();
        loop.Process();
    }
    state.counters["x_real_time"] = benchmark::Counter(AudioSeconds(state), benchmark::Counter::kIsRate);
}
BENCHMARK(Phase1Call)->Arg(44100)->Arg(48000);

// A call on each inbound slot, each from a radio of its own: every burst through the sequence detector.
void Phase2InboundCall(benchmark::State& state) {
    const auto rateHz = static_cast<uint32_t>(state.range(0));
    constexpr tx::NetIds kIds{.wacn = 0xBEE07, .systemId = 0x1A2, .colorCode = 0x293};
    constexpr size_t kVoiceFrames = 20 * tx::kHalfRateFramesPerSuperframe;
    const tx::Symbols symbols = tx::Superframes(
        tx::Direction::Inbound, kIds, tx::CallTraffic({}, kIds.colorCode, tx::RandomVoice(kVoiceFrames, 1)),
        tx::CallTraffic({.talkgroup = 202, .source = 77}, kIds.colorCode, tx::RandomVoice(kVoiceFrames, 2)));
    const tx::Radios radios = {tx::Radio{}, tx::Radio{.deviation = 0.8, .offset = 0.15, .delaySymbols = 0.5}};
    Loop loop(rateHz, tx::ModulateRadios(symbols, {.rateHz = rateHz}, radios));
    // Phase 2 scrambles its bursts with a sequence seeded by these three ids, so they must be the
    // ones the superframes were built with.
    loop.Engine()->SetNetIds(static_cast<int32_t>(kIds.wacn), static_cast<int32_t>(kIds.systemId),
                             static_cast<int32_t>(kIds.colorCode), false);
    for ([[maybe_unused]] auto iteration : state) {
        loop.LoadNextBlock();
        loop.Process();
    }
    state.counters["x_real_time"] = benchmark::Counter(AudioSeconds(state), benchmark::Counter::kIsRate);
}
BENCHMARK(Phase2InboundCall)->Arg(48000);

}  // namespace
