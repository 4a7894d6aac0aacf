// The vocoder's one generator: it modulates the code words, and is the source of unvoiced sound.
#pragma once

#include <cstdint>

namespace imbe {

class PseudoRandom {
public:
    constexpr explicit PseudoRandom(uint16_t seed) : state_(seed) {}

    // A linear congruential step, modulo 2^16.
    constexpr uint16_t Next() {
        state_ = static_cast<uint16_t>(kMultiplier * state_ + kIncrement);
        return state_;
    }

private:
    static constexpr uint32_t kMultiplier = 173;
    static constexpr uint32_t kIncrement = 13849;

    uint16_t state_;
};

}  // namespace imbe
