// Inbound Phase 2 as two subscriber radios send it, each slot with its own deviation, tuning and timing; its
// curves are printed and judged as those of SensitivityBench.cpp.
#include <benchmark/benchmark.h>

#include "Phase2Curve.h"

namespace {

// Within what radios of one system show: one deviates a quarter more than nominal and is tuned low, the other
// a fifth less, tuned high, and half a symbol late.
constexpr tx::Radios kRadios = {tx::Radio{.deviation = 1.25, .offset = -0.15},
                                tx::Radio{.deviation = 0.8, .offset = 0.15, .delaySymbols = 0.5}};

void Phase2TwoRadiosSensitivity(benchmark::State& state) {
    for ([[maybe_unused]] auto iteration : state) {
        for (const Curve& curve : TwoRadiosCurves(kRadios)) {
            Report(curve, state);
        }
    }
}
BENCHMARK(Phase2TwoRadiosSensitivity)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
