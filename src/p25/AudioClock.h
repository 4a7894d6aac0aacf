// The engine has no timer: it keeps time by the length of the host's blocks.
#pragma once

#include <algorithm>
#include <cstdint>

class AudioClock {
public:
    // A block counts as its whole milliseconds. Blocks shorter than one add up, or time would stand still.
    uint32_t BlockMs(uint32_t frameCount, uint32_t rateHz) {
        const uint32_t framesPerMs = std::max<uint32_t>(rateHz / 1000, 1);
        if (frameCount >= framesPerMs) {
            return frameCount / framesPerMs;
        }
        const uint32_t frames = spareFrames_ + frameCount;
        spareFrames_ = frames % framesPerMs;
        return frames / framesPerMs;
    }

private:
    uint32_t spareFrames_ = 0;
};
