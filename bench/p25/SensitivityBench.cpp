// How weak a signal the decoder still hears. Each benchmark runs once and prints its curve as comma-separated
// lines (see SensitivityCurve.h); scripts/plot-sensitivity draws them. The counters say whether the goal
// holds: wherever an ideal receiver gets at least half the frames right, the decoder reports at least 95%
// of what it gets.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "Phase1Curve.h"
#include "Phase2Curve.h"

namespace {

void Phase1Sensitivity(benchmark::State& state) {
    for ([[maybe_unused]] auto iteration : state) {
        Report(Phase1Curve(), state);
    }
}
BENCHMARK(Phase1Sensitivity)->Iterations(1)->Unit(benchmark::kSecond);

// Without noise, at rates other than the one the curves are taken at.
void Phase1Rates(benchmark::State& state) {
    for ([[maybe_unused]] auto iteration : state) {
        std::printf(
            "rates,rate_hz,headers_reported,headers_sent,ldus_reported,ldus_sent,lost_of_first_call\n");
        size_t lost = 0;
        for (const RateResult& result : Phase1AtRates({48000, 44100, 22050, 11025, 88200})) {
            std::printf("rates,%u,%zu,%zu,%zu,%zu,", result.rateHz, result.headersReported,
                        result.headersSent, result.ldusReported, result.ldusSent);
            for (const size_t frame : result.lostOfFirstCall) {
                std::printf(" %zu", frame);
            }
            std::printf("\n");
            lost += result.headersSent - result.headersReported + result.ldusSent - result.ldusReported;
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

}  // namespace
