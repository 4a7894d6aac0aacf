// The default sound device. Where there is none, nothing is heard and nothing fails.
#pragma once

#include <windows.h>

#include <mmsystem.h>

#include <array>
#include <cstdint>
#include <span>
#include <vector>

class Speaker {
public:
    explicit Speaker(uint32_t rateHz);
    Speaker(const Speaker&) = delete;
    Speaker& operator=(const Speaker&) = delete;
    ~Speaker();

    // Mono, full scale 1. Never waits: when the device has fallen behind, the block is dropped.
    void Play(std::span<const float> samples);

private:
    struct Buffer {
        WAVEHDR header{};
        std::vector<int16_t> pcm;
    };

    // False while the device still has the buffer.
    bool Reclaim(Buffer& buffer);

    HWAVEOUT device_ = nullptr;
    std::array<Buffer, 32> buffers_;
    size_t next_ = 0;
};
