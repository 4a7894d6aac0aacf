/*
 * Builds blocks of audio or I/Q samples behind an AudioBuffer header, and turns a processed block
 * back into audio. Header and samples share one vector of floats, so a single pointer hands over
 * both. Samples are interleaved by frame, two floats each.
 */
#include "host/Block.h"

#include <cmath>
#include <cstring>
#include <numbers>

#include "api/HostInterface.h"

namespace {

constexpr uint32_t kChannels = 2;

}  // namespace

Block::Block(uint32_t rateHz, size_t frameCount) : storage_(kHeadFloats + frameCount * kChannels) {
    const AudioBuffer head{rateHz, 32, kChannels, static_cast<uint32_t>(frameCount)};
    std::memcpy(storage_.data(), &head, sizeof head);
}

Block Block::FromAudio(uint32_t rateHz, std::span<const float> signal) {
    Block block(rateHz, signal.size());
    const std::span<float> samples = block.Samples();
    for (size_t i = 0; i < samples.size(); ++i) {
        // Both samples of a frame come from one input value: samples 6 and 7 from signal[3]. An
        // input of 0.25 becomes 3.
        samples[i] = signal[i / kChannels] * kDiscriminatorUnitsPerFullScale;
    }
    return block;
}

std::vector<float> Block::ToAudio() const {
    std::vector<float> audio((storage_.size() - kHeadFloats) / kChannels);
    for (size_t i = 0; i < audio.size(); ++i) {
        audio[i] = storage_[kHeadFloats + i * kChannels] / kHostFullScale;
    }
    return audio;
}

Block DdcStream::Next(uint32_t rateHz, std::span<const float> signal) {
    // So the usual level of an outer symbol, a quarter of the full scale, is its 1800 Hz.
    constexpr double kFullScaleDeviationHz = 7200;
    constexpr double kTurn = 2 * std::numbers::pi;

    Block block(rateHz, signal.size());
    auto value = block.Samples().begin();
    for (const float sample : signal) {
        if (std::isfinite(sample)) {
            // Frequency modulation: the phase carries over between blocks, so they join without a
            // jump. A sample that is not finite would spoil it for good, so it leaves the phase as
            // it was.
            phaseRadians_ = std::fmod(phaseRadians_ + kTurn * sample * kFullScaleDeviationHz / rateHz, kTurn);
        }
        *value++ = static_cast<float>(std::cos(phaseRadians_));
        *value++ = static_cast<float>(std::sin(phaseRadians_));
    }
    return block;
}
