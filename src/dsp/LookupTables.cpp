#include "dsp/LookupTables.h"

#include <cmath>
#include <numbers>

LookupTables::LookupTables() {
    for (size_t i = 0; i <= kLog2Steps; ++i) {
        log2Double[i] = std::log2(1 + static_cast<double>(i) / kLog2Steps);
        log2Single[i] = static_cast<float>(log2Double[i]);
    }
    for (size_t i = 0; i <= kCircleSteps; ++i) {
        const double angle = 2 * std::numbers::pi * static_cast<double>(i) / kCircleSteps;
        cosine[i] = static_cast<float>(std::cos(angle));
        sine[i] = static_cast<float>(std::sin(angle));
        negatedSine[i] = -sine[i];
    }
}
