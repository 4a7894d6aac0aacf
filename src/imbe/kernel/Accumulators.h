// Two accumulators with eight guard bits, for sums that outgrow 32 bits.
#pragma once

#include <bit>
#include <cstdint>

#include "imbe/kernel/Scalar.h"

namespace imbe {

// high x 2^32 + low. It wraps at 40 bits.
struct Acc40 {
    uint32_t low = 0;
    int8_t high = 0;

    static constexpr Acc40 From(int64_t value) {
        return {static_cast<uint32_t>(value), static_cast<int8_t>(value >> 32)};
    }
    constexpr int64_t Value() const { return (int64_t{high} << 32) + low; }
};

constexpr void Acc40Set32(Acc40& acc, int32_t x) {
    acc = Acc40::From(x);
}

constexpr void Acc40Add32(Acc40& acc, int32_t x) {
    acc = Acc40::From(acc.Value() + x);
}

constexpr void Acc40Mac(Acc40& acc, int16_t a, int16_t b) {
    Acc40Add32(acc, FxMult32Wrap(a, b));
}

// The left shift (negative: right) that makes the value a normalised 32-bit one; 0 for 0.
constexpr int Acc40Norm(const Acc40& acc) {
    const int64_t value = acc.Value();
    return value == 0 ? 0 : std::countl_zero(static_cast<uint64_t>(value < 0 ? ~value : value)) - 33;
}

// Applies that shift and returns it.
constexpr int Acc40Normalize(Acc40& acc) {
    const int shift = Acc40Norm(acc);
    acc = Acc40::From(shift < 0 ? acc.Value() >> -shift : acc.Value() << shift);
    return shift;
}

constexpr int32_t Acc40Low(const Acc40& acc) {
    return static_cast<int32_t>(acc.low);
}

// high x 256 + low. No carry passes between the two while terms are added, so it holds up to 256 of them.
struct SplitAccumulator {
    int32_t high = 0;
    uint16_t low = 0;
};

constexpr void FxSplitAdd(SplitAccumulator& acc, int32_t x) {
    acc.high = FxAdd32Wrap(acc.high, x >> 8);
    acc.low = static_cast<uint16_t>(acc.low + (x & 0xFF));
}

// Leaves sum x 2^n in `high` as a normalised mantissa, and returns n.
constexpr int FxSplitNormalize(SplitAccumulator& acc) {
    Acc40 sum = Acc40::From((int64_t{acc.high} << 8) + acc.low);
    const int shift = Acc40Normalize(sum);
    acc = {Acc40Low(sum), 0};
    return shift;
}

}  // namespace imbe
