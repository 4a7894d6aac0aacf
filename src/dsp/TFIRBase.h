// The design half of a FIR filter: it keeps the parameters, designs again whenever one of them changes, and
// hands the coefficients to the derived class that runs them.
#pragma once

#include <optional>
#include <span>

#include "dsp/FirDesigner.h"
#include "dsp/FirParameters.h"

// The values are Win32's error codes.
enum class FirError : unsigned { None = 0, OutOfMemory = 8, InvalidParameter = 87 };

// A filter has no lock: one thread at a time sets or runs it. A setter that refuses its argument changes
// nothing. After one has run out of memory the filter yields no output until SetTapCount or SetRateRatio
// succeeds.
class TFIRBase {
public:
    virtual ~TFIRBase() = default;

    // These two clear the delay line and the custom magnitudes, unless the value is the one already held.
    // The count is rounded up to a multiple of 4, and the ratio is reduced.
    bool SetTapCount(unsigned count);
    bool SetRateRatio(unsigned interpolation, unsigned decimation);

    bool SetInputRate(double rateHz);
    bool SetFilterType(FilterType type);
    bool SetGain(double gain);
    bool SetSlope(double dbPerOctave);
    bool SetWindow(WindowType type, const WindowParameters& parameters = {});
    // Half as many values as taps, from 0 Hz to half the working rate.
    bool SetCustomMagnitude(std::span<const double> magnitude);
    void SetCutoffCorrection(bool enabled);

    // A cut-off is held between 0 and the Nyquist limit and pushes the other one along. It follows that limit
    // down and does not come back, so set it after the rate and the ratio. NaN is ignored.
    void SetHighCutoff(double cutoffHz);
    void SetLowCutoff(double cutoffHz);

    const FirParameters& Parameters() const { return parameters_; }
    std::span<const double> Coefficients() const;
    // Of the last setter that returns a result.
    FirError LastError() const { return lastError_; }

protected:
    // The derived constructor calls Reallocate.
    TFIRBase() = default;
    TFIRBase(const TFIRBase&) = default;
    TFIRBase(TFIRBase&&) = default;
    TFIRBase& operator=(const TFIRBase&) = default;
    TFIRBase& operator=(TFIRBase&&) = default;

    // With `reset` the filter's running state starts over.
    virtual void LoadCoefficients(std::span<const double> coefficients, bool reset) = 0;
    // Sizes the buffers for the tap count and the ratio. An override calls this one first.
    virtual bool Allocate();

    // Allocates, and designs with a reset.
    bool Reallocate();
    bool IsAllocated() const { return designer_.has_value(); }

private:
    void Design(bool reset);
    bool Redesign();
    void SetCutoffs(double lowHz, double highHz);
    void LimitCutoffs();
    bool Report(FirError error);

    FirParameters parameters_;
    std::optional<FirDesigner> designer_;
    FirError lastError_ = FirError::None;
};
