#include "dsp/TFIRBase.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <numeric>

namespace {

constexpr unsigned kTapMultiple = 4;
// The buffers of a longer filter would not fit a 32-bit process.
constexpr unsigned kMaxTapCount = 1U << 25;

unsigned RoundTapCount(unsigned count) {
    if (static_cast<int>(count) < static_cast<int>(kTapMultiple)) {
        return kTapMultiple;
    }
    return (count + kTapMultiple - 1) / kTapMultiple * kTapMultiple;
}

bool UsesCutoffs(FilterType type) {
    return type >= FilterType::LowPass && type <= FilterType::BandStop;
}

}  // namespace

bool TFIRBase::SetTapCount(unsigned count) {
    count = RoundTapCount(count);
    if (count == parameters_.tapCount && IsAllocated()) {
        return Report(FirError::None);
    }
    parameters_.tapCount = count;
    return Reallocate();
}

bool TFIRBase::SetRateRatio(unsigned interpolation, unsigned decimation) {
    if (interpolation == 0 || decimation == 0) {
        return Report(FirError::InvalidParameter);
    }
    const unsigned divisor = std::gcd(interpolation, decimation);
    interpolation /= divisor;
    decimation /= divisor;
    if (interpolation == parameters_.interpolation && decimation == parameters_.decimation && IsAllocated()) {
        return Report(FirError::None);
    }
    parameters_.interpolation = interpolation;
    parameters_.decimation = decimation;
    LimitCutoffs();
    return Reallocate();
}

bool TFIRBase::SetInputRate(double rateHz) {
    if (!std::isfinite(rateHz) || rateHz <= 0) {
        return Report(FirError::InvalidParameter);
    }
    if (rateHz != parameters_.inputRateHz) {
        parameters_.inputRateHz = rateHz;
        LimitCutoffs();
        Design(true);
    }
    return Report(FirError::None);
}

bool TFIRBase::SetFilterType(FilterType type) {
    if (type > FilterType::CustomMagnitude) {
        return Report(FirError::InvalidParameter);
    }
    if (type == parameters_.type) {
        return Report(FirError::None);
    }
    parameters_.type = type;
    return Redesign();
}

bool TFIRBase::SetGain(double gain) {
    if (!std::isfinite(gain)) {
        return Report(FirError::InvalidParameter);
    }
    parameters_.gain = gain;
    return Redesign();
}

bool TFIRBase::SetSlope(double dbPerOctave) {
    if (!std::isfinite(dbPerOctave)) {
        return Report(FirError::InvalidParameter);
    }
    parameters_.slopeDbPerOctave = dbPerOctave;
    return Redesign();
}

bool TFIRBase::SetWindow(WindowType type, const WindowParameters& parameters) {
    if (!IsKnown(type) || !std::isfinite(parameters.blackmanAlpha) || !(parameters.gaussianSigma > 0)) {
        return Report(FirError::InvalidParameter);
    }
    parameters_.window = type;
    parameters_.windowParameters = parameters;
    if (designer_) {
        designer_->LoadWindow(parameters_);
    }
    return Redesign();
}

bool TFIRBase::SetCustomMagnitude(std::span<const double> magnitude) {
    if (!designer_ || magnitude.size() != designer_->CustomMagnitude().size()) {
        return Report(FirError::InvalidParameter);
    }
    std::ranges::copy(magnitude, designer_->CustomMagnitude().begin());
    return Redesign();
}

void TFIRBase::SetCutoffCorrection(bool enabled) {
    parameters_.correctCutoffs = enabled;
    Design(false);
}

void TFIRBase::SetHighCutoff(double cutoffHz) {
    if (!std::isnan(cutoffHz)) {
        cutoffHz = std::clamp(cutoffHz, 0.0, parameters_.NyquistLimitHz());
        SetCutoffs(std::min(parameters_.lowCutoffHz, cutoffHz), cutoffHz);
    }
}

void TFIRBase::SetLowCutoff(double cutoffHz) {
    if (!std::isnan(cutoffHz)) {
        cutoffHz = std::clamp(cutoffHz, 0.0, parameters_.NyquistLimitHz());
        SetCutoffs(cutoffHz, std::max(parameters_.highCutoffHz, cutoffHz));
    }
}

std::span<const double> TFIRBase::Coefficients() const {
    return designer_ ? designer_->Coefficients() : std::span<const double>();
}

bool TFIRBase::Allocate() {
    if (parameters_.tapCount > kMaxTapCount) {
        return false;
    }
    try {
        designer_.emplace(parameters_);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

void TFIRBase::Design(bool reset) {
    if (designer_) {
        designer_->Design(parameters_);
        LoadCoefficients(designer_->Coefficients(), reset);
    }
}

bool TFIRBase::Reallocate() {
    if (!Allocate()) {
        designer_.reset();
        return Report(FirError::OutOfMemory);
    }
    Design(true);
    return Report(FirError::None);
}

// The stream runs on, through the new coefficients.
bool TFIRBase::Redesign() {
    Design(false);
    return Report(FirError::None);
}

void TFIRBase::SetCutoffs(double lowHz, double highHz) {
    if (lowHz == parameters_.lowCutoffHz && highHz == parameters_.highCutoffHz) {
        return;
    }
    parameters_.lowCutoffHz = lowHz;
    parameters_.highCutoffHz = highHz;
    if (UsesCutoffs(parameters_.type)) {
        Design(false);
    }
}

void TFIRBase::LimitCutoffs() {
    const double limitHz = parameters_.NyquistLimitHz();
    parameters_.lowCutoffHz = std::min(parameters_.lowCutoffHz, limitHz);
    parameters_.highCutoffHz = std::min(parameters_.highCutoffHz, limitHz);
}

bool TFIRBase::Report(FirError error) {
    lastError_ = error;
    return error == FirError::None;
}
