// Everything that determines a FIR filter's coefficients.
#pragma once

#include <algorithm>

#include "dsp/WindowFunction.h"

enum class FilterType : unsigned {
    PassThrough,  // A pure delay, or the anti-alias low-pass when resampling.
    LowPass,      // Up to the high cut-off.
    HighPass,     // From the low cut-off.
    BandPass,
    BandStop,
    Hilbert,
    MovingAverage,
    CustomMagnitude,
};

struct FirParameters {
    FilterType type = FilterType::BandPass;
    unsigned tapCount = 128;  // A multiple of 4. The last tap is 0, so that the rest have a centre.
    double gain = 1;
    double inputRateHz = 32000;
    unsigned interpolation = 1;  // L, coprime with M.
    unsigned decimation = 1;     // M
    double lowCutoffHz = 300;
    double highCutoffHz = 5000;
    double slopeDbPerOctave = 0;  // Tilts the high-pass and the band-pass.
    WindowType window = WindowType::BlackmanHarris;
    WindowParameters windowParameters;
    bool correctCutoffs = false;  // Narrows the pass band, so that a cut-off is 9 dB down instead of 6.

    bool Resamples() const { return interpolation > 1 || decimation > 1; }
    // The rate at which the coefficients run.
    double WorkingRateHz() const { return inputRateHz * interpolation; }
    double OutputRateHz() const { return WorkingRateHz() / decimation; }
    // No cut-off lies above this.
    double NyquistLimitHz() const { return std::min(inputRateHz, OutputRateHz()) / 2; }
    // Makes up for the zeros that interpolation stuffs between the samples.
    double EffectiveGain() const { return gain * interpolation; }
};
