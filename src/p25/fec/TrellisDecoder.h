// Viterbi decoder of the rate-1/2 trellis code of Phase 1 trunking blocks (TIA-102.BAAA).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

class TrellisDecoder {
public:
    static constexpr size_t kBlockLength = 49;
    using Dibits = std::array<uint8_t, kBlockLength>;

    // From deinterleaved 4-bit constellation points to 48 data dibits and the encoder's flush dibit.
    // It never fails: the block's CRC is the judge.
    static Dibits Decode(std::span<const uint8_t, kBlockLength> points);

private:
    static constexpr size_t kStateCount = 4;
    static constexpr size_t kDecisionDelay = 10;

    // The best path into one state. The encoder's state is its last input.
    struct TrellisState {
        std::array<uint8_t, kDecisionDelay> decisions{};  // oldest first
        uint32_t metric = 0;
    };
    using Paths = std::array<TrellisState, kStateCount>;

    // Extends the paths by one point. Returns the decision that falls out of the best of them.
    static uint8_t Step(Paths& paths, uint8_t point);
};
