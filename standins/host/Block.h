// Blocks of samples in the form in which a host hands them over.
#pragma once

#include <span>
#include <vector>

#include "api/ISgDecoder.h"

// The decoder ignores a block whose context is 0.
inline constexpr int32_t kBlockContext = 1;

// An AudioBuffer with the two channels of floats that follow it.
class Block {
public:
    Block(uint32_t rateHz, size_t frameCount);

    // Puts a signal of full scale 1 into both channels, at the host's level.
    static Block FromAudio(uint32_t rateHz, std::span<const float> signal);
    // The reverse, for the first channel: what the host plays.
    std::vector<float> ToAudio() const;

    AudioBuffer* Buffer() { return reinterpret_cast<AudioBuffer*>(storage_.data()); }
    std::span<float> Samples() { return std::span(storage_).subspan(kHeadFloats); }

private:
    static constexpr size_t kHeadFloats = sizeof(AudioBuffer) / sizeof(float);

    std::vector<float> storage_;
};

// Makes the I/Q stream from which a receiver would have demodulated a signal.
class DdcStream {
public:
    Block Next(uint32_t rateHz, std::span<const float> signal);

private:
    double phaseRadians_ = 0;
};

// The frames in a block of 20 ms.
inline size_t BlockFrames(uint32_t rateHz) {
    return rateHz / 50;
}
