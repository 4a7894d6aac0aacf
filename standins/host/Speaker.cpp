/*
 * Plays blocks through a ring of buffers that the sound device reads directly. A buffer may be
 * touched again only after Reclaim has got it back. With no device, playing does nothing.
 */
#include "host/Speaker.h"

#include "wav/Wav.h"

Speaker::Speaker(uint32_t rateHz) {
    constexpr WORD kBytesPerFrame = sizeof(int16_t);
    const WAVEFORMATEX format{WAVE_FORMAT_PCM, 1, rateHz, rateHz * kBytesPerFrame, kBytesPerFrame, 16, 0};
    if (waveOutOpen(&device_, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL) != MMSYSERR_NOERROR) {
        device_ = nullptr;
    }
    // A lead of 100 ms, so that a late block leaves no gap.
    Play(std::vector<float>(rateHz / 10));
}

Speaker::~Speaker() {
    if (device_) {
        // Makes the device give up its queued buffers, cutting off what is unheard. Otherwise
        // Reclaim and waveOutClose would fail on those still in use.
        waveOutReset(device_);
        for (Buffer& buffer : buffers_) {
            Reclaim(buffer);
        }
        waveOutClose(device_);
    }
}

void Speaker::Play(std::span<const float> samples) {
    Buffer& buffer = buffers_[next_];
    if (!device_ || !Reclaim(buffer)) {
        return;
    }
    // Moves on only after a success, so after a dropped block the same, oldest buffer is tried
    // next.
    next_ = (next_ + 1) % buffers_.size();

    buffer.pcm.resize(samples.size());
    std::ranges::transform(samples, buffer.pcm.begin(), ToPcm16);
    buffer.header = {};
    buffer.header.lpData = reinterpret_cast<char*>(buffer.pcm.data());
    buffer.header.dwBufferLength = static_cast<DWORD>(std::span(buffer.pcm).size_bytes());
    waveOutPrepareHeader(device_, &buffer.header, sizeof buffer.header);
    waveOutWrite(device_, &buffer.header, sizeof buffer.header);
}

// A buffer that was never used lacks the flag and is free at once.
bool Speaker::Reclaim(Buffer& buffer) {
    return !(buffer.header.dwFlags & WHDR_PREPARED) ||
           waveOutUnprepareHeader(device_, &buffer.header, sizeof buffer.header) == MMSYSERR_NOERROR;
}
