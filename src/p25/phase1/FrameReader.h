// Reads a Phase 1 frame in order, slicing its symbols and passing over the status symbols among them.
#pragma once

#include <array>

#include "p25/sync/SgDemod4Fsk.h"

class FrameReader {
public:
    // `symbols` begins with the frame's sync; `position` is where reading starts.
    FrameReader(const SgDemod4Fsk& demodulator, std::span<const float> symbols, size_t position)
        : demodulator_(demodulator), symbols_(symbols), position_(position) {}

    template <size_t kCount>
    std::array<uint8_t, kCount> Dibits() {
        std::array<uint8_t, kCount> dibits;
        demodulator_.SliceSymbols(dibits, Values<kCount>());
        return dibits;
    }

    // One bit in a byte.
    template <size_t kCount>
    std::array<uint8_t, kCount> Bits() {
        static_assert(kCount % 2 == 0);
        std::array<uint8_t, kCount> bits;
        demodulator_.SliceDibits(bits, Values<kCount / 2>());
        return bits;
    }

private:
    static constexpr size_t kStatusPeriod = 36;

    template <size_t kCount>
    std::array<float, kCount> Values() {
        std::array<float, kCount> values;
        for (float& value : values) {
            if ((position_ + 1) % kStatusPeriod == 0) {
                ++position_;
            }
            value = symbols_[position_++];
        }
        return values;
    }

    const SgDemod4Fsk& demodulator_;
    std::span<const float> symbols_;
    size_t position_;
};
