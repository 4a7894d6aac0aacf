#include "dsp/CpuFeatures.h"

#include <gtest/gtest.h>

#include "dsp/DspLibrary.h"
#include "dsp/FaultGuard.h"

namespace {

TEST(CpuFeatures, SomeFlagsCountOnlyForTheirVendor) {
    const auto decodeAll = [](const char* vendor) { return DecodeCpuFeatures({vendor, ~0U, ~0U, ~0U, ~0U}); };
    EXPECT_EQ(decodeAll("GenuineIntel"), 0x05FFU);
    EXPECT_EQ(decodeAll("AuthenticAMD"), 0x1F3FU);
    EXPECT_EQ(decodeAll("CyrixInstead"), 0x073FU);
    EXPECT_EQ(decodeAll("CentaurHauls"), 0x053FU);
}

TEST(CpuFeatures, RealProcessorsGetTheirBuild) {
    const struct {
        const char* name;
        CpuidReport report;
        CpuFeatures features;
        FirBuild build;
    } processors[] = {
        {"no CPUID", {}, 0, FirBuild::X87},
        {"Pentium II", {"GenuineIntel", 0, 0x0183F9FF, 0, 0}, 0x1, FirBuild::X87},
        {"Pentium M", {"GenuineIntel", 0x180, 0xAFE9FBFF, 0, 0}, 0x7, FirBuild::Sse},
        {"Core i7", {"GenuineIntel", 0x1FBAE3FF, 0xBFEBFBFF, 1, 0x28100800}, 0xFF, FirBuild::Sse3},
        {"K6-2", {"AuthenticAMD", 0, 0x008021BF, 0, 0x808029BF}, 0x101, FirBuild::Amd3DNow},
        {"Athlon 64", {"AuthenticAMD", 1, 0x178BFBFF, 3, 0xE3D3FBFF}, 0x70F, FirBuild::Amd3DNowExtensions},
    };
    for (const auto& processor : processors) {
        EXPECT_EQ(DecodeCpuFeatures(processor.report), processor.features) << processor.name;
        EXPECT_EQ(ChooseFirBuild(processor.features), processor.build) << processor.name;
    }
}

TEST(Dispatch, DetectionAgreesWithTheCompilersOwn) {
    const DspLibrary& library = DspLibraryInit();
    EXPECT_EQ((library.features & kCpuMmx) != 0, __builtin_cpu_supports("mmx") != 0);
    EXPECT_EQ((library.features & kCpuSse) != 0, __builtin_cpu_supports("sse") != 0);
    EXPECT_EQ((library.features & kCpuSse3) != 0, __builtin_cpu_supports("sse3") != 0);
    EXPECT_EQ((library.features & kCpuSsse3) != 0, __builtin_cpu_supports("ssse3") != 0);
    // These two depend on the vendor string.
    EXPECT_EQ((library.features & kCpuSse4a) != 0,
              __builtin_cpu_is("amd") && __builtin_cpu_supports("sse4a"));
    EXPECT_EQ((library.features & kCpuSse42) != 0,
              __builtin_cpu_is("intel") && __builtin_cpu_supports("sse4.2"));
    EXPECT_TRUE(library.fir == MakeFirKernelTable(library.features));
}

// The families that nothing calls yet are tested as built from a feature word; here the library is seen
// to hold those of this processor.
TEST(Dispatch, TheLibraryFillsEveryFamilyForThisProcessor) {
    const DspLibrary& library = DspLibraryInit();
    EXPECT_TRUE(library.tables == LookupTables());
    EXPECT_TRUE(library.converters == FormatConverters(library.features));
    EXPECT_TRUE(library.complexFir == MakeComplexFirKernels(library.features));
    EXPECT_TRUE(library.int16Fir == MakeInt16FirKernels(library.features));
    EXPECT_TRUE(library.complexInt16Fir == MakeComplexInt16FirKernels(library.features));
    EXPECT_TRUE(library.singleFft == FftKernels<float>(library.features));
    EXPECT_TRUE(library.doubleFft == FftKernels<double>(library.features));
}

TEST(Dispatch, AFaultingInstructionIsSurvived) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_FALSE(RunsWithoutFault([] { asm volatile("ud2"); }));
        EXPECT_TRUE(RunsWithoutFault([] { asm volatile("nop"); }));
    }
}

}  // namespace
