// Tables of the logarithm and of the trigonometric functions. Each includes both ends of its range.
#pragma once

#include <array>
#include <cstddef>

struct LookupTables {
    static constexpr unsigned kLog2Bits = 9;
    static constexpr size_t kLog2Steps = 1U << kLog2Bits;
    static constexpr size_t kCircleSteps = 1000;

    LookupTables();

    // log2(1 + i / kLog2Steps)
    std::array<float, kLog2Steps + 1> log2Single;
    std::array<double, kLog2Steps + 1> log2Double;

    // Of the angle 2 pi i / kCircleSteps.
    std::array<float, kCircleSteps + 1> cosine;
    std::array<float, kCircleSteps + 1> sine;
    std::array<float, kCircleSteps + 1> negatedSine;

    bool operator==(const LookupTables&) const = default;
};
