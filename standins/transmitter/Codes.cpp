/*
 * Computes check bits from a few shared parts: division of polynomials over GF(2) for cyclic words
 * and CRCs, matrix products for the short block codes, and GF(64) arithmetic for Reed-Solomon
 * words. Numbers pass through Pack to reach the division, which takes one bit per byte. The
 * trellis encoder goes by its own tables, and the interleaver then reorders its output. No state
 * is kept between calls.
 */
#include "transmitter/Codes.h"

#include <bit>

namespace tx {
namespace {

constexpr size_t kHexbitWidth = 6;

// bits(x) x^n mod generator(x), where n is the generator's degree.
uint64_t Remainder(std::span<const uint8_t> bits, uint64_t generator) {
    const uint64_t top = std::bit_floor(generator);
    uint64_t remainder = 0;
    for (const uint8_t bit : bits) {
        // Adding the bit at x^n, not at x^0, multiplies the message by x^n, so no zeros need to be
        // appended. With generator 1011 and the single bit 1, the remainder becomes 1000, then
        // 1000 ^ 1011 = 0011. It stays below `top` after each step.
        remainder = remainder << 1 ^ (bit ? top : 0);
        if (remainder & top) {
            remainder ^= generator;
        }
    }
    return remainder;
}

uint64_t EncodeCyclic(uint64_t data, size_t dataWidth, uint64_t generator) {
    // The product moves the data up by the generator's degree, and the remainder fills the places
    // below. For EncodeBch63 the degree is 47, and 16 + 47 = 63.
    return data * std::bit_floor(generator) | Remainder(Pack({{data, dataWidth}}), generator);
}

uint32_t InvertedCrc(std::span<const uint8_t> bits, uint64_t generator) {
    return static_cast<uint32_t>(Remainder(bits, generator) ^ (std::bit_floor(generator) - 1));
}

// data x matrix over GF(2). The first row belongs to the most significant data bit.
uint64_t Multiply(uint32_t data, std::initializer_list<uint64_t> rows) {
    uint64_t sum = 0;
    size_t bit = rows.size();
    for (const uint64_t row : rows) {
        // The number of rows sets the width: data bits above it do not reach the parity.
        sum ^= (data >> --bit & 1) * row;
    }
    return sum;
}

// In GF(64) with the polynomial x^6 + x + 1.
uint8_t GfMultiply(unsigned a, unsigned b) {
    unsigned product = 0;
    for (; b != 0; b >>= 1) {
        product ^= (b & 1) * a;
        // If x^5 was set, the shift reaches x^6 and the polynomial folds it back: 32 becomes 64 ^
        // 67 = 3. This needs `a` below 64.
        a = a << 1 ^ (a >> 5) * 0b1000011;
    }
    return static_cast<uint8_t>(product);
}

// (x + alpha)(x + alpha^2)...(x + alpha^degree), highest coefficient first.
Hexbits ReedSolomonGenerator(size_t degree) {
    constexpr uint8_t kAlpha = 2;
    Hexbits generator{1};
    for (uint8_t root = kAlpha; generator.size() <= degree; root = GfMultiply(root, kAlpha)) {
        generator.push_back(0);
        // Multiplies by (x + root) in place. Going downwards reads each left neighbour before it
        // changes: {1, 2} with root 4 grows to {1, 2, 0} and ends as {1, 6, 8}.
        for (size_t i = generator.size() - 1; i > 0; --i) {
            generator[i] ^= GfMultiply(generator[i - 1], root);
        }
    }
    return generator;
}

}  // namespace

Hexbits ToHexbits(std::span<const uint8_t> bits) {
    Hexbits hexbits(bits.size() / kHexbitWidth);
    for (size_t i = 0; i < hexbits.size(); ++i) {
        hexbits[i] = static_cast<uint8_t>(ReadField(bits, i * kHexbitWidth, kHexbitWidth));
    }
    return hexbits;
}

Bits FromHexbits(std::span<const uint8_t> hexbits) {
    Bits bits;
    for (const uint8_t hexbit : hexbits) {
        AppendField(bits, hexbit, kHexbitWidth);
    }
    return bits;
}

// Generator polynomials are in octal, as the standard prints them.
uint64_t EncodeBch63(uint16_t data) {
    return EncodeCyclic(data, 16, 06331'1413'6723'5453);
}

uint32_t EncodeGolay23(uint32_t data) {
    return static_cast<uint32_t>(EncodeCyclic(data, 12, 06165));
}

uint32_t EncodeGolay24(uint32_t data) {
    const uint32_t word = EncodeGolay23(data);
    return word << 1 | (std::popcount(word) & 1);
}

uint32_t EncodeHamming15(uint32_t data) {
    const uint64_t parity = Multiply(
        data, {0b1111, 0b1110, 0b1101, 0b1100, 0b1011, 0b1010, 0b1001, 0b0111, 0b0110, 0b0101, 0b0011});
    return data << 4 | static_cast<uint32_t>(parity);
}

uint32_t EncodeHamming10(uint32_t data) {
    return data << 4 |
           static_cast<uint32_t>(Multiply(data, {0b1110, 0b1101, 0b1011, 0b0111, 0b0011, 0b1100}));
}

uint32_t EncodePhase2Duid(uint32_t duid) {
    return duid << 4 | static_cast<uint32_t>(Multiply(duid, {0b1101, 0b1011, 0b1110, 0b0111}));
}

uint64_t EncodeIIsch(uint32_t value) {
    constexpr uint64_t kCoset = 0x184229D461;
    return kCoset ^ Multiply(value, {0x100F4B1758, 0x0C00DED18E, 0x020807F7FF, 0x09048D9B72, 0x009DA3A171,
                                     0x0058CBAA4E, 0x00343D8597});
}

Hexbits EncodeReedSolomon(std::span<const uint8_t> data, size_t parityCount) {
    const Hexbits generator = ReedSolomonGenerator(parityCount);
    Hexbits word(data.begin(), data.end());
    word.resize(data.size() + parityCount);

    // Long division leaves the remainder behind the data's place.
    for (size_t i = 0; i < data.size(); ++i) {
        // The leading coefficient is 1, so word[i] is itself the quotient digit and the loop can
        // start behind it. Earlier steps have altered that digit, which is why the data is put
        // back afterwards.
        for (size_t j = 1; j <= parityCount; ++j) {
            word[i + j] ^= GfMultiply(generator[j], word[i]);
        }
        word[i] = data[i];
    }
    return word;
}

Bits EncodeTrellis(std::span<const uint8_t> bits) {
    // By the previous dibit and the present one.
    static constexpr uint8_t kPoint[4][4] = {{0, 15, 12, 3}, {4, 11, 8, 7}, {13, 2, 1, 14}, {9, 6, 5, 10}};
    static constexpr int8_t kConstellation[16][2] = {
        {+1, -1}, {-1, -1}, {+3, -3}, {-3, -3}, {-3, -1}, {+3, -1}, {-1, -3}, {+1, -3},
        {-3, +3}, {+3, +3}, {-1, +1}, {+1, +1}, {+1, +3}, {-1, +3}, {+3, +1}, {-3, +1}};

    Bits coded;
    uint64_t state = 0;
    // The `<=` gives one more round with dibit 0, which brings the state back to 0: 96 bits make
    // 49 rounds of 4 bits, or 196. The number of bits must be even.
    for (size_t i = 0; i <= bits.size(); i += 2) {
        const uint64_t dibit = i < bits.size() ? ReadField(bits, i, 2) : 0;
        Append(coded, ToBits(kConstellation[kPoint[state][dibit]]));
        state = dibit;
    }
    return coded;
}

Bits InterleaveTrellis(std::span<const uint8_t> bits) {
    constexpr size_t kPointWidth = 4;
    constexpr size_t kRowWidth = 4 * kPointWidth;
    Bits sent;
    // The 49 points of 196 bits fill twelve rows of four and one point of a thirteenth, so the
    // first column sends 13 points and the others 12. The order is 0, 4, 8 to 48, then 1, 5 and so
    // on.
    for (size_t column = 0; column < kRowWidth; column += kPointWidth) {
        for (size_t i = column; i < bits.size(); i += kRowWidth) {
            Append(sent, bits.subspan(i, kPointWidth));
        }
    }
    return sent;
}

uint32_t Crc12(std::span<const uint8_t> bits) {
    return InvertedCrc(bits, 0b1'1000'1001'0111);
}

uint32_t Crc16(std::span<const uint8_t> bits) {
    return InvertedCrc(bits, 0b1'0001'0000'0010'0001);
}

uint32_t Crc32(std::span<const uint8_t> bits) {
    return InvertedCrc(bits, 0x1'04C1'1DB7);
}

}  // namespace tx
