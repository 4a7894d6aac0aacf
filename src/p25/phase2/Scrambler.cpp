/*
 * Makes the scrambling register's seed from the network's identity and XORs the register's output
 * onto a superframe. The inbound seed is derived from the outbound one, and Descramble runs the
 * same way with either. As XOR undoes itself, a second pass with the same seed brings the
 * scrambled bits back.
 */
#include "p25/phase2/Scrambler.h"

#include "p25/fec/Bits.h"

namespace {

constexpr int kRegisterBits = 44;
constexpr uint64_t kRegisterMask = (uint64_t{1} << kRegisterBits) - 1;
constexpr uint64_t kFeedbackTaps = 1ull << 43 | 1ull << 33 | 1ull << 19 | 1ull << 14 | 1ull << 8 | 1ull << 3;

// For each bit of the inbound seed, the highest first: the bits of the outbound seed whose parity it is.
constexpr std::array<uint64_t, kRegisterBits> kInboundSeedMatrix = {
    0x6D9B6B11709, 0xB6EDB50CA8C, 0x5B76DA86546, 0x2DBB6D432A3, 0x96FDB625859, 0xCB5EDB96D24, 0x65AF6DCB692,
    0x32D7B6E5B49, 0x994BDBF6CAC, 0x4CA5EDFB656, 0x2652F6FDB2B, 0x93097BFAC9D, 0xC9A4BD79746, 0x64D25EBCBA3,
    0xB2492FDA4D9, 0xD9049769364, 0x6C824BB49B2, 0x364125DA4D9, 0x9B009269364, 0x4D8049349B2, 0x26C0249A4D9,
    0x934012C9364, 0x49A009649B2, 0x24D004B24D9, 0x924802DD364, 0x4924016E9B2, 0x249200B74D9, 0x926900DFB64,
    0x4934806FDB2, 0x249A4037ED9, 0x926D209FE64, 0x4936904FF32, 0x249B4827F99, 0x926DA497EC4, 0x4936D24BF62,
    0x249B6925FB1, 0x926DB416ED0, 0x4936DA0B768, 0x249B6D05BB4, 0x124DB682DDA, 0x0926DB416ED, 0x84B36D24A7E,
    0x4259B69253F, 0xA10CDBCD397};

}  // namespace

uint64_t OutboundSeed(const NetIds& ids) {
    const auto wide = [](int32_t id) { return uint64_t{static_cast<uint32_t>(id)}; };
    // WACN 1, system ID 2 and colour code 3 make 0x1002003.
    const uint64_t seed =
        ((wide(ids.wacn) << 24) + (wide(ids.systemId) << 12) + wide(ids.colorCode)) & kRegisterMask;
    // A register of zeros would stay so.
    return seed != 0 ? seed : kRegisterMask;
}

uint64_t InboundSeed(const NetIds& ids) {
    const uint64_t outbound = OutboundSeed(ids);
    uint64_t seed = 0;
    for (const uint64_t row : kInboundSeedMatrix) {
        // A register step is linear in the register's bits, so a jump of many steps is a single
        // matrix product. Each row gives one bit, and the first row's ends up as bit 43.
        seed = seed << 1 | Parity(outbound & row);
    }
    return seed;
}

void Descramble(SuperframeBits& superframe, uint64_t seed) {
    uint64_t state = seed;
    // The register runs on from burst to burst, so each burst must stand at its own place in the
    // superframe.
    for (BurstBits& burst : superframe) {
        for (uint8_t& bit : burst) {
            bit ^= state >> (kRegisterBits - 1) & 1;
            // Bits shifted past bit 43 need no masking, as neither the output nor the taps look at
            // them.
            state = state << 1 | Parity(state & kFeedbackTaps);
        }
    }
}
