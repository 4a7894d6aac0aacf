// Gathers the quantiser values b0..b(L+1) from a frame's information bits, which travel in order of
// importance so that the strongest codes guard the bits that matter most.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "imbe/ImbeFrameIo.h"
#include "imbe/ImbeParams.h"

namespace imbe {

using InformationBits = std::span<const uint8_t, ImbeFrameIo::kInformationBits>;

struct QuantiserValues {
    uint16_t pitch = 0;                                      // b0
    uint16_t voicing = 0;                                    // b1, the lowest band in the highest bit
    uint16_t gain = 0;                                       // b2
    std::array<uint16_t, kMaxHarmonics - 1> coefficients{};  // b3..b(L+1)

    bool operator==(const QuantiserValues&) const = default;
};

// Nothing when b0 is 208 or more, which does not describe voice.
std::optional<QuantiserValues> ReadQuantiserValues(InformationBits bits);

}  // namespace imbe
