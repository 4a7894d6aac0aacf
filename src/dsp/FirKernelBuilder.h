// Makes table entries out of FirState::Run and a class with the arithmetic of one build.
#pragma once

#include <cstdint>
#include <type_traits>

#include "dsp/FirKernelTable.h"
#include "dsp/InstructionSets.h"

// `Arithmetic::InstructionSet` is one of those in InstructionSets.h.
template <class State, class Arithmetic, FirMode kMode, class In, class Out>
int RunFirKernel(State& state, void* out, const void* in, int count) {
    return Arithmetic::InstructionSet::Call([&state, out, in, count] {
        return state.template Run<Arithmetic, kMode>(static_cast<Out*>(out), static_cast<const In*>(in),
                                                     count);
    });
}

template <class State, class Arithmetic, class In, class Out>
KernelsByMode<State> MakeKernelsByMode() {
    return {{RunFirKernel<State, Arithmetic, FirMode::SingleRate, In, Out>,
             RunFirKernel<State, Arithmetic, FirMode::Interpolating, In, Out>,
             RunFirKernel<State, Arithmetic, FirMode::Decimating, In, Out>}};
}

// In the order of FirFormat. `Sample<T>` is a sample made of numbers of type T.
template <class State, class Arithmetic, template <class> class Sample = std::type_identity_t>
KernelsByFormat<State> MakeKernelsByFormat() {
    return {{MakeKernelsByMode<State, Arithmetic, Sample<int16_t>, Sample<int16_t>>(),
             MakeKernelsByMode<State, Arithmetic, Sample<int16_t>, Sample<float>>(),
             MakeKernelsByMode<State, Arithmetic, Sample<int32_t>, Sample<int32_t>>(),
             MakeKernelsByMode<State, Arithmetic, Sample<int32_t>, Sample<float>>(),
             MakeKernelsByMode<State, Arithmetic, Sample<float>, Sample<float>>(),
             MakeKernelsByMode<State, Arithmetic, Sample<float>, Sample<int16_t>>(),
             MakeKernelsByMode<State, Arithmetic, Sample<float>, Sample<int32_t>>()}};
}
