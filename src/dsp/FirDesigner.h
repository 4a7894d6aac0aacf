// Computes linear-phase FIR coefficients in double precision, by the window method or by frequency sampling.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "dsp/FirParameters.h"

// Holds the buffers for one tap count N, so that designing allocates nothing. The N - 1 taps that are used
// lie around the centre N / 2 - 1; a response is given in N / 2 bins from 0 Hz to half the working rate.
class FirDesigner {
public:
    explicit FirDesigner(const FirParameters& parameters);

    void LoadWindow(const FirParameters& parameters);
    // The parameters' tap count is the constructor's.
    void Design(const FirParameters& parameters);

    std::span<const double> Coefficients() const { return taps_; }
    // The response of FilterType::CustomMagnitude, 1 in every bin at first.
    std::span<double> CustomMagnitude() { return customMagnitude_; }

private:
    void DesignPassThrough(const FirParameters& parameters);
    void DesignHighPass(const FirParameters& parameters);
    void DesignBandStop(const FirParameters& parameters);

    void LowPass(const FirParameters& parameters, double cutoffHz);
    void BandPass(const FirParameters& parameters, double fromHz, double toHz);
    void InvertSpectrum(double gain);
    void Hilbert(double gain);

    void SampleBandStop(const FirParameters& parameters);
    void SampleSlope(const FirParameters& parameters);
    void SampleCustomMagnitude(const FirParameters& parameters);
    void TransformResponse(double gain);

    void SetTapPair(size_t distance, double value);
    size_t Bin(const FirParameters& parameters, double frequencyHz) const;

    size_t centre_;  // Also the number of taps on each side, and the last bin.
    std::vector<double> taps_;
    std::vector<double> window_;    // From the centre outward.
    std::vector<double> response_;  // Divided by the filter's length, ready for the inverse transform.
    std::vector<double> customMagnitude_;
    std::vector<double> cosines_;  // One period, computed when frequency sampling first needs it.
    bool cosinesValid_ = false;
};
