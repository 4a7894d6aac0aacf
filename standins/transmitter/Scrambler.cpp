#include "transmitter/Scrambler.h"

#include <array>
#include <bit>

namespace tx {
namespace {

constexpr size_t kStages = 44;
constexpr uint64_t kAllStages = (uint64_t{1} << kStages) - 1;

constexpr uint64_t Stage(size_t number) {
    return uint64_t{1} << (number - 1);
}

// x^44 + x^34 + x^20 + x^15 + x^9 + x^4 + 1
uint64_t Step(uint64_t state) {
    constexpr uint64_t kTaps = Stage(44) | Stage(34) | Stage(20) | Stage(15) | Stage(9) | Stage(4);
    return (state << 1 | (std::popcount(state & kTaps) & 1)) & kAllStages;
}

// Some number of steps. They are linear, so it is enough to know what they make of each single bit.
using Leap = std::array<uint64_t, kStages>;

uint64_t Apply(const Leap& leap, uint64_t state) {
    uint64_t result = 0;
    for (size_t bit = 0; bit < kStages; ++bit) {
        result ^= (state >> bit & 1) * leap[bit];
    }
    return result;
}

// 2^43 steps, by doubling one step 43 times.
Leap HalfPeriod() {
    Leap leap;
    for (size_t bit = 0; bit < kStages; ++bit) {
        leap[bit] = Step(uint64_t{1} << bit);
    }
    for (size_t doubling = 1; doubling < kStages; ++doubling) {
        const Leap half = leap;
        for (uint64_t& state : leap) {
            state = Apply(half, state);
        }
    }
    return leap;
}

}  // namespace

Bits ScramblingSequence(Direction direction, const NetIds& ids, size_t count) {
    uint64_t state = ReadField(Pack({{ids.wacn, 20}, {ids.systemId, 12}, {ids.colorCode, 12}}), 0, kStages);
    if (state == 0) {
        state = kAllStages;
    }
    if (direction == Direction::Inbound) {
        static const Leap halfPeriod = HalfPeriod();
        state = Apply(halfPeriod, state);
    }

    Bits sequence(count);
    for (uint8_t& bit : sequence) {
        bit = (state & Stage(kStages)) != 0;
        state = Step(state);
    }
    return sequence;
}

}  // namespace tx
