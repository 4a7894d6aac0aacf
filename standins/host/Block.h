// Blocks of samples in the form in which a host hands them over.
#pragma once

#include <span>
#include <vector>

#include "api/HostInterface.h"
#include "api/ISgDecoder.h"

// A file's full scale is a deviation of 7200 Hz (see DdcStream), which puts P25's outer symbols, at 1800 Hz,
// at a quarter of it. A receiver's discriminator gives them about 3 of the host's units, which is where the
// decoder's eye pattern expects them: it takes 5 and more for clicks.
inline constexpr float kDiscriminatorUnitsPerFullScale = 12.0f;
// So a discriminator's signal that the host passes through is heard at this part of its level in the file.
inline constexpr float kPassedThroughLevel = kDiscriminatorUnitsPerFullScale / kHostFullScale;

// The decoder ignores a block whose context is 0.
inline constexpr int32_t kBlockContext = 1;

// An AudioBuffer with the two channels of floats that follow it.
class Block {
public:
    Block(uint32_t rateHz, size_t frameCount);

    // Puts a discriminator's signal of full scale 1 into both channels, at the level of a receiver's.
    static Block FromAudio(uint32_t rateHz, std::span<const float> signal);
    // What the host plays from the first channel, at full scale 1.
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
