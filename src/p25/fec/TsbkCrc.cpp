/*
 * Divides ten bytes bit by bit, starting from a zero remainder, and returns the complement, so ten
 * zero bytes give 0xFFFF.
 */
#include "p25/fec/TsbkCrc.h"

uint16_t TsbkCrc(std::span<const uint8_t, 10> bytes) {
    constexpr uint32_t kGenerator = 0x11021;  // x^16 + x^12 + x^5 + 1
    uint32_t remainder = 0;
    for (const uint8_t byte : bytes) {
        remainder ^= uint32_t{byte} << 8;
        for (int bit = 0; bit < 8; ++bit) {
            remainder <<= 1;
            if (remainder >> 16) {
                remainder ^= kGenerator;
            }
        }
    }
    return static_cast<uint16_t>(~remainder);
}
