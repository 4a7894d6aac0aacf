// The kernels of TFIR_F32, in a build for each family of processors.
#pragma once

#include "dsp/CpuFeatures.h"
#include "dsp/FirKernelTable.h"

using FloatFirState = FirState<float, float>;
using FirKernel = FloatFirState::Kernel;
using FirKernelTable = KernelsByFormat<FloatFirState>;

// The builds differ in the order of their additions, and in how a sum becomes an integer sample:
//
//     X87           rounded and saturated
//     Sse, Sse3     rounded; saturated to 16 bits, but beyond the 32-bit range the lowest value
//     both 3DNow!   truncated toward zero and saturated
enum class FirBuild { X87, Sse, Sse3, Amd3DNow, Amd3DNowExtensions };

FirBuild ChooseFirBuild(CpuFeatures features);
FirKernelTable MakeFirKernelTable(CpuFeatures features);
