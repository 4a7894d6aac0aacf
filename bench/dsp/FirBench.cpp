// The decoders' resamplers. "x_real_time" is the seconds of audio that one second of processor time filters.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "dsp/ResampleRatio.h"
#include "dsp/TFIR_F32.h"

namespace {

// Times the FIR resampler in two ways: filtering blocks, and being set up. Both take a row of
// constants through MakeFilter, which reduces the two rates to a ratio and configures a low-pass
// filter. Resample builds one filter before the timing starts and feeds it the same sine block
// over and over, while Design builds a new one in every iteration.
struct Resampler {
    int inRateHz;
    int outRateHz;
    unsigned tapCount;
    double cutoffHz;
};

constexpr Resampler kInput48000 = {48000, 96000, 64, 2400};
// 96000/44100 reduces to 320/147, so the common rate is 14,112,000 Hz, 147 times 96000. The factor
// 147 keeps the filter as long in time as 64 taps at 96000 Hz, 0.67 ms.
constexpr Resampler kInput44100 = {44100, 96000, 64 * 147, 2400};
constexpr Resampler kInput192000 = {192000, 96000, 64, 2400};
constexpr Resampler kVoice48000 = {8000, 48000, 512, 4000};
// The common rate, 3,528,000 Hz, is 441/6 times 48000, so these 37632 taps last the same 10.7 ms
// as 512 do there. Multiplying first keeps the integer division exact.
constexpr Resampler kVoice44100 = {8000, 44100, 512 * 441 / 6, 4000};

TFIR_F32 MakeFilter(const Resampler& resampler, CpuFeatures features) {
    int interpolation = 0;
    int decimation = 0;
    FindResampleRatio(&interpolation, &decimation, resampler.inRateHz, resampler.outRateHz, 0);
    TFIR_F32 filter(MakeFirKernelTable(features));
    filter.SetFilterType(FilterType::LowPass);
    filter.SetInputRate(resampler.inRateHz);
    filter.SetRateRatio(interpolation, decimation);
    filter.SetHighCutoff(resampler.cutoffHz);
    filter.SetTapCount(resampler.tapCount);
    return filter;
}

void Resample(benchmark::State& state, const Resampler& resampler, CpuFeatures features) {
    constexpr int kBlock = 1024;
    TFIR_F32 filter = MakeFilter(resampler, features);
    std::vector<float> in(kBlock);
    for (size_t i = 0; i < in.size(); ++i) {
        in[i] = std::sin(0.1F * static_cast<float>(i));
    }
    std::vector<float> out(filter.MaxOutputCount(kBlock));

    for (auto _ : state) {
        benchmark::DoNotOptimize(filter.Process(out.data(), in.data(), kBlock));
        benchmark::ClobberMemory();
    }
    // The flag multiplies by the iterations and divides by the time: 1024 samples at 48000 Hz are
    // 0.0213 s, so 10 microseconds a block reads as about 2133.
    state.counters["x_real_time"] = {1.0 * kBlock / resampler.inRateHz,
                                     benchmark::Counter::kIsIterationInvariantRate};
}

// What the audio thread pays when the host's rate changes.
void Design(benchmark::State& state, const Resampler& resampler) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(MakeFilter(resampler, kCpuSse3));
    }
}

BENCHMARK_CAPTURE(Resample, Input48000_Sse3, kInput48000, kCpuSse3);
BENCHMARK_CAPTURE(Resample, Input48000_Sse, kInput48000, kCpuSse);
BENCHMARK_CAPTURE(Resample, Input48000_X87, kInput48000, 0);
BENCHMARK_CAPTURE(Resample, Input44100_Sse3, kInput44100, kCpuSse3);
BENCHMARK_CAPTURE(Resample, Input192000_Sse3, kInput192000, kCpuSse3);
BENCHMARK_CAPTURE(Resample, Voice48000_Sse3, kVoice48000, kCpuSse3);
BENCHMARK_CAPTURE(Resample, Voice44100_Sse3, kVoice44100, kCpuSse3);
BENCHMARK_CAPTURE(Design, Input44100, kInput44100)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Design, Voice44100, kVoice44100)->Unit(benchmark::kMicrosecond);

}  // namespace
