// Cuts the decoder's diagnostics into the traces of an eye pattern, each two symbols long. The diagnostics
// may come from a networking peer, so any content is safe here.
#pragma once

#include <array>
#include <span>

#include "api/ISgDecoder.h"

// Scales the samples so that their peak becomes `level`, in steps of a hundredth. Samples of 5 and more are
// left out of the peak. `scaled` is at least as long as `samples`.
void ScaleEyeSamples(std::span<const float> samples, std::span<float> scaled, float level);

class EyePattern {
public:
    explicit EyePattern(const DiagBuffer& diagnostics);

    // Slot 0 is also Phase 1.
    size_t TraceCount(size_t slot) const { return traceCounts_[slot]; }
    std::span<const float> Trace(size_t slot, size_t index) const {
        return std::span(samples_).subspan(slot * secondSlotStart_ + index * traceLength_, traceLength_);
    }

private:
    std::array<float, DiagBuffer::kCapacity> samples_{};
    size_t traceLength_;
    size_t secondSlotStart_ = 0;
    std::array<size_t, 2> traceCounts_{};
};
