/*
 * Passes one feature word to the makers of the kernel tables, so that they agree on the
 * instruction sets.
 */
#include "dsp/DspLibrary.h"

DspLibrary::DspLibrary(CpuFeatures cpuFeatures)
    : features(cpuFeatures),
      converters(features),
      fir(MakeFirKernelTable(features)),
      complexFir(MakeComplexFirKernels(features)),
      int16Fir(MakeInt16FirKernels(features)),
      complexInt16Fir(MakeComplexInt16FirKernels(features)),
      singleFft(features),
      doubleFft(features) {}

const DspLibrary& DspLibraryInit() {
    // Concurrent first callers wait here, so only one of them runs the fault probes.
    static const DspLibrary library(DetectCpuFeatures());
    return library;
}
