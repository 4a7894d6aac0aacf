// From decoded 8 kHz voice to the host's block: scaling, AGC, resampling and the jitter buffer, which evens
// out voice that arrives in bursts.
#pragma once

#include <cstdint>

#include "dsp/TFIR_F32.h"
#include "p25/voice/Agc.h"
#include "p25/voice/OutputRing.h"

class VoiceOutput {
public:
    struct Playback {
        bool filling = false;  // nothing is played yet, so the block is not needed
        bool runningLow = false;
        std::span<const float> samples;  // may be fewer than asked for; valid until the next call
    };

    // Must precede the first voice, with a rate for which CanServeRate holds. Drops what is buffered.
    void SetRate(uint32_t rateHz);

    void SetAgc(bool on) { agcOn_ = on; }
    void ResetAgc() { agc_.Reset(); }

    void Append(std::span<const int16_t> pcm);
    bool HasSamples() const { return ring_.Size() > 0; }
    void Clear() { ring_.Clear(); }

    // For a block of `frameCount` frames that counts as `blockMs`.
    Playback Play(size_t frameCount, uint32_t blockMs);
    // More voice may be on its way, so a partly filled buffer gets its full time again.
    void RestartPrebufferWait() { prebufferWaitMs_ = 0; }

private:
    uint32_t rateHz_ = 0;
    bool agcOn_ = false;
    Agc agc_;
    TFIR_F32 resampler_;
    OutputRing ring_;
    bool playing_ = false;
    uint32_t prebufferWaitMs_ = 0;
};
