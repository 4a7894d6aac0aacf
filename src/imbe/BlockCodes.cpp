#include "imbe/BlockCodes.h"

#include <array>
#include <bit>
#include <cstddef>

namespace imbe {
namespace {

constexpr uint32_t kGolayGenerator = 0xC75;

constexpr uint32_t GolaySyndrome(uint32_t word) {
    for (int bit = kGolay.length - 1; bit >= kGolay.parityBits; --bit) {
        word ^= (word >> bit) * (kGolayGenerator << (bit - kGolay.parityBits));
    }
    return word;
}

// Kasami's error trapping. Some rotation of any three errors puts them all among the parity bits, where the
// syndrome shows them, or all but one that lies at x^16 or x^17.
struct Trap {
    uint32_t outsideError;
    uint32_t syndrome;
    int maxParityErrors;
};
constexpr std::array<Trap, 3> kTraps{{
    {0, 0, 3},
    {1 << 16, GolaySyndrome(1 << 16), 2},
    {1 << 17, GolaySyndrome(1 << 17), 2},
}};

constexpr uint32_t RotateGolayRight(uint32_t word, int count) {
    return (word >> count | word << (kGolay.length - count)) & ((1U << kGolay.length) - 1);
}

// The information bits that parity bits 0 to 3 cover, and the bit in error for each syndrome.
constexpr std::array<uint32_t, 4> kHammingChecks{0x55B, 0x66D, 0x78E, 0x7F0};
constexpr std::array<uint16_t, 16> kHammingErrors{0,   0x8,   0x4,  0x800,  0x2,  0x200, 0x40, 0x2000,
                                                  0x1, 0x100, 0x20, 0x1000, 0x10, 0x400, 0x80, 0x4000};

}  // namespace

uint32_t CorrectGolay(uint32_t word) {
    const uint32_t firstSyndrome = GolaySyndrome(word);
    for (const Trap& trap : kTraps) {
        uint32_t syndrome = firstSyndrome;
        for (int rotation = 0; rotation < kGolay.length; ++rotation) {
            const uint32_t parityErrors = syndrome ^ trap.syndrome;
            if (std::popcount(parityErrors) <= trap.maxParityErrors) {
                return word ^ RotateGolayRight(parityErrors | trap.outsideError, rotation);
            }
            syndrome <<= 1;
            syndrome ^= (syndrome >> kGolay.parityBits) * kGolayGenerator;
        }
    }
    return word;
}

uint32_t CorrectHamming(uint32_t word) {
    const uint32_t information = word >> kHamming.parityBits;
    uint32_t syndrome = 0;
    for (size_t k = 0; k < kHammingChecks.size(); ++k) {
        syndrome = syndrome << 1 | (((word >> k) ^ std::popcount(information & kHammingChecks[k])) & 1);
    }
    return word ^ kHammingErrors[syndrome];
}

}  // namespace imbe
