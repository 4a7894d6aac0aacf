// The vocoder's one generator: it modulates the code words, and is the source of unvoiced sound.
#pragma once

#include <cstdint>

namespace imbe {

class PseudoRandom {
public:
    constexpr explicit PseudoRandom(uint16_t seed) : state_(seed) {}

    constexpr uint16_t Next() {
        state_ = static_cast<uint16_t>(173 * state_ + 13849);
        return state_;
    }

private:
    uint16_t state_;
};

}  // namespace imbe
