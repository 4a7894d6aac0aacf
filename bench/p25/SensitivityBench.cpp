// How weak a signal the decoder still hears. Each benchmark runs once and prints its curve as comma-separated
// lines (see SensitivityCurve.h); scripts/plot-sensitivity draws them. The counters say whether the goal
// holds: wherever an ideal receiver gets at least half the frames right, the decoder reports at least 95%
// of what it gets.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "OffAirCurve.h"
#include "Phase1Curve.h"
#include "Phase2Curve.h"

namespace {

void PrintIndices(const std::vector<size_t>& indices) {
    for (const size_t index : indices) {
        std::printf(" %zu", index);
    }
    std::printf("\n");
}

void Phase1Sensitivity(benchmark::State& state) {
    for ([[maybe_unused]] auto iteration : state) {
        Report(Phase1Curve(), state);
    }
}
BENCHMARK(Phase1Sensitivity)->Iterations(1)->Unit(benchmark::kSecond);

// Without noise, at rates other than the one the curves are taken at: the transmitter's calls, and the
// recording resampled.
void Phase1Rates(benchmark::State& state) {
    const std::vector<uint32_t> ratesHz = {48000, 44100, 22050, 11025, 88200};
    for ([[maybe_unused]] auto iteration : state) {
        std::printf(
            "rates,rate_hz,headers_reported,headers_sent,ldus_reported,ldus_sent,lost_of_first_call\n");
        size_t lost = 0;
        for (const RateResult& result : Phase1AtRates(ratesHz)) {
            std::printf("rates,%u,%zu,%zu,%zu,%zu,", result.rateHz, result.headersReported,
                        result.headersSent, result.ldusReported, result.ldusSent);
            PrintIndices(result.lostOfFirstCall);
            lost += result.headersSent - result.headersReported + result.ldusSent - result.ldusReported;
        }
        std::printf("offair_rates,resampled_by,rate_hz,records,lost\n");
        for (const Resampling resampling : {Resampling::StraightLines, Resampling::Filter}) {
            for (const OffAirAtRate& result : OffAirAtRates(ratesHz, resampling)) {
                std::printf("offair_rates,%s,%u,%zu,", resampling == Resampling::Filter ? "filter" : "lines",
                            result.rateHz, result.records);
                PrintIndices(result.lost);
                lost += result.lost.size();
            }
        }
        std::fflush(stdout);
        state.counters["frames_lost"] = static_cast<double>(lost);
    }
}
BENCHMARK(Phase1Rates)->Iterations(1)->Unit(benchmark::kSecond);

// Both slots of each direction, each a curve of its own.
void Phase2Sensitivity(benchmark::State& state, tx::Direction direction) {
    for ([[maybe_unused]] auto iteration : state) {
        for (const Curve& curve : Phase2Curves(direction)) {
            Report(curve, state);
        }
    }
}
BENCHMARK_CAPTURE(Phase2Sensitivity, Outbound, tx::Direction::Outbound)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(Phase2Sensitivity, Inbound, tx::Direction::Inbound)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

// Noise added to a real recording, whose clean decode is the truth.
void OffAirSensitivity(benchmark::State& state) {
    for ([[maybe_unused]] auto iteration : state) {
        const std::optional<Curve> curve = OffAirCurve();
        if (!curve) {
            std::printf("offair,skipped,the recording is absent\n");
            state.counters["skipped"] = 1;
            continue;
        }
        Report(*curve, state);
    }
}
BENCHMARK(OffAirSensitivity)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
