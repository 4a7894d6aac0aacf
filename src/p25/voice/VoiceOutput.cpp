/*
 * Append scales the voice, optionally levels it, resamples it and puts it into the ring; Play
 * takes it out block by block. Play holds the voice back until more than 300 ms are buffered, then
 * plays until the ring runs dry, and after that it fills again. SetRate comes first, because it
 * sizes the ring and Play divides by the rate.
 */
#include "p25/voice/VoiceOutput.h"

#include <algorithm>
#include <array>

#include "p25/Resamplers.h"

namespace {

// A PCM value of 1024 becomes 1.5.
constexpr float kPcmScale = 3.0f / 2048;  // the host's full scale is 48
constexpr size_t kSamplesPerPass = 160;

constexpr uint32_t kPrebufferMs = 300;
constexpr uint32_t kMaxPrebufferWaitMs = 600;
constexpr size_t kLowBlocks = 4;

// The ring must take the prebuffer and a burst of voice on top of it, so above 96 kHz it grows.
constexpr size_t kMinRingSamples = 76800;
constexpr size_t kMinRingMs = 800;

}  // namespace

void VoiceOutput::SetRate(uint32_t rateHz) {
    ring_.SetCapacity(std::max(kMinRingSamples, rateHz / 1000 * kMinRingMs));
    playing_ = false;
    SetupOutputResampler(resampler_, rateHz);
    rateHz_ = rateHz;
}

void VoiceOutput::Append(std::span<const int16_t> pcm) {
    std::array<float, kSamplesPerPass> scratch;
    while (!pcm.empty()) {
        const size_t count = std::min(pcm.size(), scratch.size());
        std::ranges::transform(pcm.first(count), scratch.begin(),
                               [](int16_t sample) { return static_cast<float>(sample) * kPcmScale; });
        if (agcOn_) {
            agc_.Process({scratch.data(), count});
        }
        float* const out = ring_.Reserve(resampler_.MaxOutputCount(count));
        ring_.Commit(resampler_.Process(out, scratch.data(), static_cast<int>(count)));
        pcm = pcm.subspan(count);
    }
}

VoiceOutput::Playback VoiceOutput::Play(size_t frameCount, uint32_t blockMs) {
    const size_t buffered = ring_.Size();
    // At 48 kHz this takes 14448 samples, which are 301 ms.
    const bool filled = buffered / (rateHz_ / 1000) > kPrebufferMs;
    if (filled) {
        // After a dropout the wait resumes from here, so only about 300 ms more are allowed
        // instead of 600.
        prebufferWaitMs_ = kPrebufferMs;
    } else if (!playing_) {
        prebufferWaitMs_ += blockMs;
        if (prebufferWaitMs_ > kMaxPrebufferWaitMs) {
            prebufferWaitMs_ = 0;
            // A remainder too short to fill the prebuffer is dropped, or it would be played in
            // front of much later voice.
            ring_.Clear();
        }
        return {true, false, {}};
    }
    // A block that takes the last sample ends playback, so the next one waits for the prebuffer.
    playing_ = frameCount < buffered;
    // With blocks of 960 frames, low means fewer than 3840 samples.
    return {false, !filled && playing_ && buffered < kLowBlocks * frameCount, ring_.Take(frameCount)};
}
