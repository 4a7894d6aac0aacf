// Finds out which instruction sets the processor and the operating system support.
#pragma once

#include <cstdint>
#include <string>

// The feature word: one bit for each instruction set.
using CpuFeatures = uint32_t;
constexpr CpuFeatures kCpuMmx = 0x1;
constexpr CpuFeatures kCpuSse = 0x2;
constexpr CpuFeatures kCpuSse2 = 0x4;
constexpr CpuFeatures kCpuSse3 = 0x8;
constexpr CpuFeatures kCpuSsse3 = 0x10;
constexpr CpuFeatures kCpuSse41 = 0x20;
constexpr CpuFeatures kCpuSse42 = 0x40;
constexpr CpuFeatures kCpuAvx = 0x80;
constexpr CpuFeatures kCpu3DNow = 0x100;
constexpr CpuFeatures kCpuExtendedMmx = 0x200;
constexpr CpuFeatures kCpu3DNowExtensions = 0x400;
constexpr CpuFeatures kCpuSse4a = 0x800;
constexpr CpuFeatures kCpuXop = 0x1000;

// What CPUID says. The registers of a leaf that the processor lacks are 0.
struct CpuidReport {
    std::string vendor;
    uint32_t basicEcx = 0;  // Leaf 1
    uint32_t basicEdx = 0;
    uint32_t extendedEcx = 0;  // Leaf 0x80000001
    uint32_t extendedEdx = 0;
};

bool HasCpuid();
CpuFeatures DecodeCpuFeatures(const CpuidReport& report);

// Runs one instruction of the set, which faults where the operating system does not save its registers. The
// sets after SSSE3, of which no kernel uses an instruction, pass untried.
bool TryInstructionSet(CpuFeatures feature);

// The sets that are reported and do not fault.
CpuFeatures DetectCpuFeatures();
