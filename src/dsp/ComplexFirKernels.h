// FIR kernels for complex samples with real coefficients, in the seven formats of FirFormat. Integer results
// are rounded and saturated.
#pragma once

#include "dsp/CpuFeatures.h"
#include "dsp/FirKernelTable.h"
#include "dsp/IqPair.h"

using ComplexFirState = FirState<IqPair<float>, IqPair<float>>;

// For FirState::Load. A coefficient is stored twice, so that one instruction multiplies both parts of a
// sample.
inline IqPair<float> ToTapPair(double coefficient) {
    return {static_cast<float>(coefficient), static_cast<float>(coefficient)};
}

KernelsByFormat<ComplexFirState> MakeComplexFirKernels(CpuFeatures features);
