// The host's audio block as the engine sees it: 32-bit floats in two interleaved channels.
#pragma once

#include <algorithm>
#include <cmath>
#include <span>

#include "api/ISgDecoder.h"

class StereoBlock {
public:
    static bool Fits(const AudioBuffer& buffer) {
        return buffer.bitsPerSample == 32 && buffer.channelCount == kChannels;
    }

    explicit StereoBlock(AudioBuffer& buffer)
        : samples_(buffer.Samples(), size_t{buffer.frameCount} * kChannels) {}

    size_t FrameCount() const { return samples_.size() / kChannels; }

    // One sample that is not finite would spoil every sum that it enters, so it reads as 0.
    void ReadFirstChannel(std::span<float> out) const {
        for (size_t i = 0; i < out.size(); ++i) {
            const float sample = samples_[i * kChannels];
            out[i] = std::isfinite(sample) ? sample : 0;
        }
    }

    // Into both channels, with silence in the frames that are left.
    void Write(std::span<const float> mono) {
        for (size_t i = 0; i < mono.size(); ++i) {
            samples_[i * kChannels] = samples_[i * kChannels + 1] = mono[i];
        }
        std::ranges::fill(samples_.subspan(mono.size() * kChannels), 0.0f);
    }

    void Silence() { Write({}); }

private:
    static constexpr size_t kChannels = 2;

    std::span<float> samples_;
};
