/*
 * Turns the CPUID registers into a feature word and strikes out the sets whose instructions fault.
 * Detection checks that CPUID itself runs, reads the leaves, decodes their bits against a table
 * and then probes the sets that were reported. Decoding needs only a report, so it also works on
 * registers that were not read from this processor.
 */
#include "dsp/CpuFeatures.h"

#include <cpuid.h>

#include <array>
#include <string_view>

#include "dsp/FaultGuard.h"

namespace {

constexpr unsigned kVendorLeaf = 0;
constexpr unsigned kBasicLeaf = 1;
constexpr unsigned kExtendedLeaf = 0x80000001;

constexpr std::string_view kAnyVendor;
constexpr std::string_view kIntel = "GenuineIntel";
constexpr std::string_view kAmd = "AuthenticAMD";
constexpr std::string_view kCyrix = "CyrixInstead";

// One row of the decoding table: the feature counts when `bit` is set in the register that `word`
// points to and the vendor fits.
struct FeatureFlag {
    CpuFeatures feature;
    uint32_t CpuidReport::*word;
    unsigned bit;
    std::string_view vendor;
};

// A row that names a vendor is ignored on other processors. Extended MMX has two rows, because AMD
// reports it in bit 22 and Cyrix in bit 24.
constexpr std::array<FeatureFlag, 14> kFeatureFlags = {{
    {kCpuMmx, &CpuidReport::basicEdx, 23, kAnyVendor},
    {kCpuSse, &CpuidReport::basicEdx, 25, kAnyVendor},
    {kCpuSse2, &CpuidReport::basicEdx, 26, kAnyVendor},
    {kCpuSse3, &CpuidReport::basicEcx, 0, kAnyVendor},
    {kCpuSsse3, &CpuidReport::basicEcx, 9, kAnyVendor},
    {kCpuSse41, &CpuidReport::basicEcx, 19, kAnyVendor},
    {kCpuSse42, &CpuidReport::basicEcx, 20, kIntel},
    {kCpuAvx, &CpuidReport::basicEcx, 28, kIntel},
    {kCpu3DNow, &CpuidReport::extendedEdx, 31, kAnyVendor},
    {kCpuExtendedMmx, &CpuidReport::extendedEdx, 22, kAmd},
    {kCpuExtendedMmx, &CpuidReport::extendedEdx, 24, kCyrix},
    {kCpu3DNowExtensions, &CpuidReport::extendedEdx, 30, kAnyVendor},
    {kCpuSse4a, &CpuidReport::extendedEcx, 6, kAmd},
    {kCpuXop, &CpuidReport::extendedEcx, 11, kAmd},
}};

// __get_cpuid leaves its results alone for a leaf above the processor's highest.
CpuidReport ReadCpuid() {
    CpuidReport report;
    unsigned unused = 0;
    std::array<unsigned, 3> vendor{};  // Spelled in EBX, EDX, ECX.
    // The arguments run EAX, EBX, ECX, EDX, so ECX goes to the last word and EDX to the middle
    // one: "Genu", "ineI", "ntel".
    __get_cpuid(kVendorLeaf, &unused, &vendor[0], &vendor[2], &vendor[1]);
    report.vendor.assign(reinterpret_cast<const char*>(vendor.data()), sizeof vendor);
    if (__get_cpuid(kBasicLeaf, &unused, &unused, &report.basicEcx, &report.basicEdx)) {
        __get_cpuid(kExtendedLeaf, &unused, &unused, &report.extendedEcx, &report.extendedEdx);
    }
    return report;
}

void RunCpuid() {
    unsigned leaf = kVendorLeaf;
    // CPUID overwrites EAX, so `leaf` is both input and output. Without volatile the compiler
    // could drop the instruction, as its result is unused.
    asm volatile("cpuid" : "+a"(leaf) : : "ebx", "ecx", "edx");
}

}  // namespace

bool HasCpuid() {
    return RunsWithoutFault(RunCpuid);
}

CpuFeatures DecodeCpuFeatures(const CpuidReport& report) {
    CpuFeatures features = 0;
    for (const FeatureFlag& flag : kFeatureFlags) {
        // The shift binds tighter than the mask: a register of 0x02000000 shifted by 25 leaves 1,
        // which reports SSE.
        if ((report.*flag.word >> flag.bit & 1) &&
            (flag.vendor == kAnyVendor || flag.vendor == report.vendor)) {
            features |= flag.feature;
        }
    }
    return features;
}

// No calling convention preserves mm0 or xmm0, so the probes are free to overwrite them.
bool TryInstructionSet(CpuFeatures feature) {
    // The MMX probe ends with emms, which gives the x87 registers back to floating-point code. The
    // SSE3 probe clears its register first, so that haddpd adds zeros and not leftovers.
    switch (feature) {
    case kCpuMmx:
        return RunsWithoutFault([] { asm volatile("pxor %mm0, %mm0; emms"); });
    case kCpuSse:
        return RunsWithoutFault([] { asm volatile("xorps %xmm0, %xmm0"); });
    case kCpuSse2:
        return RunsWithoutFault([] { asm volatile("xorpd %xmm0, %xmm0"); });
    case kCpuSse3:
        return RunsWithoutFault([] { asm volatile("xorps %xmm0, %xmm0; haddpd %xmm0, %xmm0"); });
    case kCpuSsse3:
        return RunsWithoutFault([] { asm volatile("phaddsw %xmm0, %xmm0"); });
    default:
        return true;
    }
}

CpuFeatures DetectCpuFeatures() {
    if (!HasCpuid()) {
        return 0;
    }
    CpuFeatures features = DecodeCpuFeatures(ReadCpuid());
    // Ends when the bit is shifted out of the 32-bit word and leaves 0.
    for (CpuFeatures feature = 1; feature != 0; feature <<= 1) {
        if ((features & feature) && !TryInstructionSet(feature)) {
            features &= ~feature;
        }
    }
    return features;
}
