// Error correction and synthesis together. "realtime" is seconds of speech per second; the aim is 500.
#include <benchmark/benchmark.h>

#include <random>

#include "imbe/ImbeDecoder.h"
#include "imbe_encoder/ImbeQuantiser.h"

namespace {

constexpr double kFrameSeconds = 0.02;

// Half voiced, so that oscillators, wavetable and noise all run, and with a pitch that never holds still.
std::vector<tx::ImbeFrame> Speech(double pitchHz, int64_t bitErrors) {
    std::mt19937 random(1);
    tx::ImbeQuantiser quantiser;
    std::vector<tx::ImbeFrame> frames;
    for (int i = 0; i < 500; ++i) {
        const tx::ImbeSound sound{.pitchHz = pitchHz + i % 3, .voicedBelowHz = 8.5 * pitchHz + 1000};
        tx::ImbeFrame& frame = frames.emplace_back(tx::BuildImbeFrame(quantiser.Quantise(sound)));
        for (int64_t error = 0; error < bitErrors; ++error) {
            frame[random() % frame.size()] ^= 1;
        }
    }
    return frames;
}

void ImbeDecode(benchmark::State& state) {
    const std::vector<tx::ImbeFrame> frames = Speech(static_cast<double>(state.range(0)), state.range(1));
    ImbeDecoder decoder;
    imbeInit(&decoder);
    ImbeFrameIo io;
    size_t next = 0;
    for (auto _ : state) {
        io.bits = frames[next++ % frames.size()];
        imbeDecodeFec(&io, &decoder);
        imbeSynthesize(&io, &decoder);
        benchmark::DoNotOptimize(io.pcm);
    }
    state.counters["realtime"] = {kFrameSeconds, benchmark::Counter::kIsIterationInvariantRate};
}
BENCHMARK(ImbeDecode)->ArgNames({"pitchHz", "bitErrors"})->ArgsProduct({{65, 120, 220}, {0, 6}});

}  // namespace
