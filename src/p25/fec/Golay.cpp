#include "p25/fec/Golay.h"

#include <array>

namespace {

constexpr int kWordBits = 23;
constexpr int kParityBits = 11;
constexpr uint32_t kGenerator = 0xC75;  // x^11 + x^10 + x^6 + x^5 + x^4 + x^2 + 1

using ErrorPatterns = std::array<uint32_t, 1 << kParityBits>;

// The code is perfect: the patterns of up to three bits have every syndrome once.
ErrorPatterns GolayInitTables() {
    ErrorPatterns patterns{};
    for (int a = 0; a < kWordBits; ++a) {
        for (int b = a; b < kWordBits; ++b) {
            for (int c = b; c < kWordBits; ++c) {
                const uint32_t pattern = 1u << a | 1u << b | 1u << c;
                patterns[GolaySyndrome(pattern)] = pattern;
            }
        }
    }
    return patterns;
}

}  // namespace

uint32_t GolaySyndrome(uint32_t word) {
    for (int bit = kWordBits - 1; bit >= kParityBits; --bit) {
        if (word >> bit & 1) {
            word ^= kGenerator << (bit - kParityBits);
        }
    }
    return word & ((1u << kParityBits) - 1);
}

uint32_t Golay23Correct(uint32_t word) {
    static const ErrorPatterns kErrorPatterns = GolayInitTables();
    return word ^ kErrorPatterns[GolaySyndrome(word)];
}

uint8_t Golay18Decode(uint32_t word) {
    // The last bit is an overall parity and no part of the (23,12) word. Left in, it would use up one of the
    // three corrections whenever it is 1.
    return Golay23Correct(word >> 1) >> kParityBits & 0x3F;
}
