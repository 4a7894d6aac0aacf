// The library's process-wide tables, chosen once from the processor's instruction sets.
#pragma once

#include "dsp/CpuFeatures.h"
#include "dsp/FirKernels.h"

struct DspLibrary {
    explicit DspLibrary(CpuFeatures cpuFeatures);

    CpuFeatures features;
    FirKernelTable fir;
};

// The first call detects the processor and fills the tables, which are read-only from then on. The decoder
// library makes it when it is loaded; in other programs the first filter does.
const DspLibrary& DspLibraryInit();
