// A single-precision FIR filter that can also interpolate by L, decimate by M, or resample by L / M.
//
//     TFIR_F32 resampler;
//     resampler.SetFilterType(FilterType::LowPass);
//     resampler.SetInputRate(8000);
//     resampler.SetRateRatio(6, 1);  // From FindResampleRatio.
//     resampler.SetTapCount(512);
//     resampler.SetHighCutoff(4000);
//     const int produced = resampler.Process(out, in, count);
#pragma once

#include <cstddef>

#include "dsp/FirKernels.h"
#include "dsp/TFIRBase.h"

class TFIR_F32 final : public TFIRBase {
public:
    // With the kernels for this processor.
    TFIR_F32();
    explicit TFIR_F32(const FirKernelTable& kernels);

    // Filters the next `count` samples of the stream and returns the number written, which is at most
    // MaxOutputCount(count). The output does not depend on how the stream is cut. Allocates nothing.
    int Process(float* out, const float* in, int count) {
        return Process(FirFormat::FloatToFloat, out, in, count);
    }
    // Integer samples are taken at face value, without scaling.
    int Process(FirFormat format, void* out, const void* in, int count);

    // count * L / M, rounded up.
    size_t MaxOutputCount(size_t count) const;

private:
    void LoadCoefficients(std::span<const double> coefficients, bool reset) override;
    bool Allocate() override;

    FloatFirState state_;
    FirKernelTable kernels_;
};
