// Gathers a time slot's encryption sync (ESS): its data from four 4V bursts, then its parity from a 2V burst.
#pragma once

#include <optional>

#include "p25/phase2/Burst.h"

class EssAssembler {
public:
    // Takes the slot's next voice burst, descrambled. Returns the algorithm ID when that completes an ESS.
    std::optional<uint8_t> AssembleEss(BurstType type, const BurstBits& burst);

private:
    static constexpr size_t kDataBits = 96;
    static constexpr size_t kParityBits = 168;

    std::array<uint8_t, kDataBits + kParityBits> bits_{};
    size_t count_ = 0;
};
