#include "dsp/DspLibrary.h"

DspLibrary::DspLibrary(CpuFeatures cpuFeatures) : features(cpuFeatures), fir(MakeFirKernelTable(features)) {}

const DspLibrary& DspLibraryInit() {
    static const DspLibrary library(DetectCpuFeatures());
    return library;
}
