// The stretch of sound that is made in one go, and into which noise and tones are mixed. It begins with the
// sound of the previous parameter set and ends with that of the current one.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>

#include "imbe/ImbeFrameIo.h"
#include "imbe/kernel/Scalar.h"

namespace imbe {

inline constexpr int kMaxChunkLength = 205;

// The cross-fade is centred on the middle of a nominal frame, whatever the chunk's length.
inline constexpr int kFadeLength = 50;
inline constexpr int kFadeStart = (ImbeFrameIo::kNominalLength - kFadeLength) / 2;
inline constexpr int kFadeEnd = kFadeStart + kFadeLength;

// The mix has two bits of headroom over the PCM.
inline constexpr int kMixExponent = 2;

// A block of samples with this exponent or less is all but lost in the PCM's rounding, and is not played.
inline constexpr int kSilentExponent = -14;

struct Chunk {
    std::span<int32_t> samples;

    int Length() const { return static_cast<int>(samples.size()); }

    std::span<int32_t> BeforeFade() const { return samples.first(kFadeStart); }
    // The very shortest chunks end a sample or two early in the fade.
    std::span<int32_t> Fade() const {
        return samples.subspan(kFadeStart, std::min(Length(), kFadeEnd) - kFadeStart);
    }
    std::span<int32_t> AfterFade() const { return samples.subspan(std::min(Length(), kFadeEnd)); }
};

constexpr void Mix(int32_t& sample, int32_t mantissa, int exponent) {
    sample = FxAdd32Sat(sample, FxShl32Sat(mantissa, exponent - kMixExponent));
}

}  // namespace imbe
