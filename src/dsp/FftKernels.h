// The steps of a spectrum analyser, in single or double precision: a loader windows the input into the work
// buffer, a transform turns that into the spectrum in place, and an output kernel reads off the power.
#pragma once

#include <cstdint>
#include <vector>

#include "dsp/CpuFeatures.h"
#include "dsp/IqPair.h"
#include "dsp/LookupTables.h"
#include "dsp/WindowFunction.h"

template <class Real>
struct FftContext {
    // The length is 2 to the power `order`, and at least 2. The tables outlive the context.
    FftContext(unsigned order, WindowType window, const LookupTables& lookupTables);

    size_t length;
    std::vector<IqPair<Real>> work;
    std::vector<uint32_t> bitReversed;
    std::vector<Real> halfWindow;          // The left half of a window over `length` complex samples.
    std::vector<IqPair<Real>> fullWindow;  // A window over `length` pairs of consecutive real samples.
    std::vector<IqPair<Real>> twiddles;    // exp(-2 pi i k / length)
    const LookupTables* tables;
    Real logScale = static_cast<Real>(3.010299956639812);  // Units per doubling of the power: decibels.
};

// Inputs and outputs have the context's length. Integers are taken at face value.
template <class Real>
struct FftKernels {
    template <class In>
    using Loader = void (*)(FftContext<Real>& context, const IqPair<In>* in);
    // Forward, not scaled.
    using Transform = void (*)(FftContext<Real>& context);
    // logScale * log2(power), rounded and held between `floor` and 0.
    template <class Out>
    using LogPower = void (*)(const FftContext<Real>& context, Out* out, Out floor);

    explicit FftKernels(CpuFeatures features);

    Loader<int16_t> loadInt16Pairs;
    Loader<int32_t> loadInt32Pairs;
    Loader<float> loadFloatPairs;
    Loader<double> loadDoublePairs;
    Loader<int16_t> loadComplexInt16;
    Loader<int32_t> loadComplexInt32;
    Loader<float> loadComplexFloat;
    Loader<double> loadComplexDouble;

    Transform transform;  // Computes its twiddle factors as it goes.
    Transform transformWithTwiddles;

    void (*power)(const FftContext<Real>& context, float* out);
    LogPower<int16_t> logPowerInt16;
    LogPower<int32_t> logPowerInt32;

    void (*doubleToFloat)(float* out, const double* in, size_t count);

    bool operator==(const FftKernels&) const = default;
};
