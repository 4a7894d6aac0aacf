// Automatic gain control of the decoded voice: steers its level towards 1 by up to 10 dB either way.
#pragma once

#include <optional>
#include <span>

class Agc {
public:
    void Process(std::span<float> samples);
    void Reset() { *this = {}; }

private:
    float WindowRms(float newest) const;

    std::optional<float> previous_;  // the window is the last two gained samples
    float gain_ = 1;
};
