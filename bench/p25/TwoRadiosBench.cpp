// Inbound Phase 2 as two subscriber radios send it, each slot with its own deviation, tuning and timing; its
// curves are printed and judged as those of SensitivityBench.cpp.
#include <benchmark/benchmark.h>

#include "Phase2Curve.h"

namespace {

// Within what radios of one system show: one deviates a quarter more than nominal and is tuned low, the other
// a fifth less, tuned high, and half a symbol late.
constexpr tx::Radios kRadios = {tx::Radio{.deviation = 1.25, .offset = -0.15},
                                tx::Radio{.deviation = 0.8, .offset = 0.15, .delaySymbols = 0.5}};

constexpr tx::Radios SecondLate(tx::Radios radios, double delaySymbols) {
    radios[1].delaySymbols = delaySymbols;
    return radios;
}

// The second a whole symbol late: its samples fall on the first radio's phase, so a burst timed by the phase
// alone is read a symbol off; and it is twice as far from the first as kRadios' second.
constexpr tx::Radios kSymbolLateRadios = SecondLate(kRadios, 1);

// `name` leads the lines of its curves.
void TwoRadiosSensitivity(benchmark::State& state, const char* name, const tx::Radios& radios) {
    for ([[maybe_unused]] auto iteration : state) {
        for (const Curve& curve : TwoRadiosCurves(name, radios)) {
            Report(curve, state);
        }
    }
}

void Phase2TwoRadiosSensitivity(benchmark::State& state) {
    TwoRadiosSensitivity(state, "phase2_radios", kRadios);
}
BENCHMARK(Phase2TwoRadiosSensitivity)->Iterations(1)->Unit(benchmark::kSecond);

void Phase2TwoRadiosSymbolLateSensitivity(benchmark::State& state) {
    TwoRadiosSensitivity(state, "phase2_radios_symbol_late", kSymbolLateRadios);
}
BENCHMARK(Phase2TwoRadiosSymbolLateSensitivity)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
