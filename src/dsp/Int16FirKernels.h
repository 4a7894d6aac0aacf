// FIR kernels for 16-bit samples, real or complex, with Q15 coefficients. Sums wrap at 32 bits.
#pragma once

#include <cstdint>

#include "dsp/CpuFeatures.h"
#include "dsp/FirKernelTable.h"
#include "dsp/IqPair.h"

using Int16FirState = FirState<int16_t, int16_t>;
using ComplexInt16FirState = FirState<int16_t, IqPair<int16_t>>;

// For FirState::Load.
int16_t ToTapQ15(double coefficient);

// A result that overflows keeps its low 16 bits.
KernelsByMode<Int16FirState> MakeInt16FirKernels(CpuFeatures features);
// The MMX build saturates such a result instead.
KernelsByMode<ComplexInt16FirState> MakeComplexInt16FirKernels(CpuFeatures features);
