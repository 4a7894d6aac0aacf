// Dispatch tables of FIR kernels: one kernel for each sample format and mode.
#pragma once

#include <array>
#include <cstdint>

#include "dsp/FirState.h"

enum class FirFormat : unsigned {
    Int16ToInt16,
    Int16ToFloat,
    Int32ToInt32,
    Int32ToFloat,
    FloatToFloat,
    FloatToInt16,
    FloatToInt32,
};
constexpr size_t kFirFormatCount = 7;

template <class State>
struct KernelsByMode {
    std::array<typename State::Kernel, kFirModeCount> entries;

    // Runs the kernel of the state's mode.
    int operator()(State& state, void* out, const void* in, int count) const {
        return entries[static_cast<size_t>(state.Mode())](state, out, in, count);
    }
    bool operator==(const KernelsByMode&) const = default;
};

template <class State>
struct KernelsByFormat {
    std::array<KernelsByMode<State>, kFirFormatCount> entries;

    const KernelsByMode<State>& operator[](FirFormat format) const {
        return entries[static_cast<size_t>(format)];
    }
    bool operator==(const KernelsByFormat&) const = default;
};
