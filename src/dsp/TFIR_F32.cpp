#include "dsp/TFIR_F32.h"

#include <cstdint>

#include "dsp/DspLibrary.h"

TFIR_F32::TFIR_F32() : TFIR_F32(DspLibraryInit().fir) {}

TFIR_F32::TFIR_F32(const FirKernelTable& kernels) : kernels_(kernels) {
    Reallocate();
}

int TFIR_F32::Process(FirFormat format, void* out, const void* in, int count) {
    return IsAllocated() ? kernels_[format](state_, out, in, count) : 0;
}

size_t TFIR_F32::MaxOutputCount(size_t count) const {
    const FirParameters& parameters = Parameters();
    const uint64_t interpolated = uint64_t{count} * parameters.interpolation;
    return static_cast<size_t>((interpolated + parameters.decimation - 1) / parameters.decimation);
}

void TFIR_F32::LoadCoefficients(std::span<const double> coefficients, bool reset) {
    state_.Load(coefficients, reset, [](double coefficient) { return static_cast<float>(coefficient); });
}

bool TFIR_F32::Allocate() {
    const FirParameters& parameters = Parameters();
    return TFIRBase::Allocate() &&
           state_.Allocate(parameters.tapCount, parameters.interpolation, parameters.decimation);
}
