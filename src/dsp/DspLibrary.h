// The library's process-wide tables, chosen once from the processor's instruction sets.
#pragma once

#include "dsp/ComplexFirKernels.h"
#include "dsp/CpuFeatures.h"
#include "dsp/FftKernels.h"
#include "dsp/FirKernels.h"
#include "dsp/FormatConverters.h"
#include "dsp/Int16FirKernels.h"
#include "dsp/LookupTables.h"

struct DspLibrary {
    explicit DspLibrary(CpuFeatures cpuFeatures);

    CpuFeatures features;
    LookupTables tables;
    FormatConverters converters;
    FirKernelTable fir;
    KernelsByFormat<ComplexFirState> complexFir;
    KernelsByMode<Int16FirState> int16Fir;
    KernelsByMode<ComplexInt16FirState> complexInt16Fir;
    FftKernels<float> singleFft;
    FftKernels<double> doubleFft;
};

// The first call detects the processor and fills the tables, which are read-only from then on. The decoder
// library makes it when it is loaded; in other programs the first filter does.
const DspLibrary& DspLibraryInit();
