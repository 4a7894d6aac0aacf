/*
 * Fits untrusted diagnostics into a fixed array of traces. The constructor bounds the trace length
 * and the number of values, keeps only whole traces, scales them together, and splits them between
 * the slots when there are two.
 */
#include "plugin/EyePattern.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int64_t kShortestTrace = 8;
constexpr int64_t kLongestTrace = 40;
constexpr size_t kMostTraces = 144;
// That of the outer symbols.
constexpr float kEyeLevel = 3;
// From here on a sample is taken for a click.
constexpr float kOutlierLevel = 5;

int16_t SaturateToInt16(double value) {
    // NaN is caught first, since clamp would pass it on and its conversion to an integer is
    // undefined.
    return static_cast<int16_t>(std::isnan(value) ? 0 : std::clamp<double>(value, INT16_MIN, INT16_MAX));
}

}  // namespace

void ScaleEyeSamples(std::span<const float> samples, std::span<float> scaled, float level) {
    float peak = 0;
    for (const float sample : samples) {
        // NaN fails this test too and stays out of the peak.
        if (std::abs(sample) < kOutlierLevel) {
            peak = std::max(peak, std::abs(sample));
        }
    }
    // A peak of 2 and a level of 3 give 150 percent, so 1.5 becomes 2.25. Without a peak the gain
    // stays at 100 percent.
    const double gainPercent = SaturateToInt16(peak > 0 ? 100.0 * level / peak : 100);
    std::ranges::transform(samples, scaled.begin(), [=](float sample) {
        return static_cast<float>(SaturateToInt16(gainPercent * sample)) / 100;
    });
}

EyePattern::EyePattern(const DiagBuffer& diagnostics)
    : traceLength_(std::clamp(int64_t{2} * diagnostics.samplesPerSymbol, kShortestTrace, kLongestTrace)) {
    const size_t valueCount =
        std::min<size_t>(static_cast<uint32_t>(diagnostics.valueCount), DiagBuffer::kCapacity);
    const size_t traceCount = std::min(valueCount / traceLength_, kMostTraces);
    ScaleEyeSamples(std::span(diagnostics.values, traceCount * traceLength_), samples_, kEyeLevel);
    if (diagnostics.twoSlots) {
        // With 144 traces of 20 samples, the second slot starts at 1440 and each slot has 72.
        secondSlotStart_ = traceCount * traceLength_ / 2;
        traceCounts_.fill(traceCount / 2);
    } else {
        traceCounts_[0] = traceCount;
    }
}
