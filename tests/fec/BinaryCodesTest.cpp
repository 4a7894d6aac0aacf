#include <gtest/gtest.h>

#include <array>
#include <bit>

#include "fec/RandomPositions.h"
#include "p25/fec/Bch63.h"
#include "p25/fec/Bits.h"
#include "p25/fec/Golay.h"
#include "p25/fec/Hamming10.h"
#include "p25/fec/TrellisDecoder.h"
#include "p25/fec/TsbkCrc.h"

namespace {

// The sum of the generator matrix's rows that `data` selects, its high bit the first row.
uint32_t Encode(uint32_t data, const std::array<uint32_t, 6>& rows) {
    uint32_t word = 0;
    for (size_t row = 0; row < rows.size(); ++row) {
        word ^= data >> (5 - row) & 1 ? rows[row] : 0;
    }
    return word;
}

std::array<uint8_t, kNidDibits> ToDibits(uint64_t bits) {
    std::array<uint8_t, kNidDibits> dibits{};
    for (size_t i = 0; i < dibits.size(); ++i) {
        dibits[i] = bits >> (62 - 2 * i) & 3;
    }
    return dibits;
}

// A multiple of TIA-102.BAAA's generator, followed by a random 64th bit.
uint64_t RandomNid(std::mt19937& random) {
    constexpr uint64_t kGenerator = 06331141367235453;
    uint64_t word = 0;
    for (int shift = 0; shift < 16; ++shift) {
        word ^= random() & 1 ? kGenerator << shift : 0;
    }
    return word << 1 | (random() & 1);
}

TEST(Bch63, CorrectsUpToElevenBits) {
    std::mt19937 random(1);
    for (int trial = 0; trial < 600; ++trial) {
        const int errors = trial % 12;
        const uint64_t sent = RandomNid(random);
        auto dibits = ToDibits(sent ^ RandomBits(errors, 63, random) << 1);
        int found = -1;
        ASSERT_TRUE(Bch63Decode(dibits, found));
        ASSERT_EQ(found, errors);
        ASSERT_EQ(dibits, ToDibits(sent & ~uint64_t{3}));
    }
}

TEST(Bch63, LeavesAWordWithTwelveErrorsAlone) {
    std::mt19937 random(2);
    int miscorrected = 0;
    for (int trial = 0; trial < 300; ++trial) {
        const auto received = ToDibits(RandomNid(random) ^ RandomBits(12, 63, random) << 1);
        auto dibits = received;
        int found = 0;
        if (Bch63Decode(dibits, found)) {
            ++miscorrected;
        } else {
            ASSERT_EQ(dibits, received);
        }
    }
    EXPECT_LE(miscorrected, 3);
}

TEST(Golay, CorrectsEveryPatternOfUpToThreeBits) {
    // The generator matrix of the (18,6,8) code in TIA-102.BAAA, in octal as it is printed there.
    constexpr std::array<uint32_t, 6> kRows = {0403315, 0201547, 0106706, 0045227, 0024476, 0014353};
    for (int a = 0; a <= 23; ++a) {
        for (int b = a; b <= 23; ++b) {
            for (int c = b; c <= 23; ++c) {
                const uint32_t errors = (1u << a | 1u << b | 1u << c) & 0x7FFFFF;
                constexpr uint32_t kWord = 0xC75 << 11 ^ 0xC75 << 4 ^ 0xC75;
                ASSERT_EQ(Golay23Correct(kWord ^ errors), kWord);
                for (uint32_t data = 0; data < 64; ++data) {
                    ASSERT_EQ(Golay18Decode(Encode(data, kRows) ^ (errors & 0x3FFFF)), data) << errors;
                }
            }
        }
    }
}

TEST(Hamming10, CorrectsOneBitAndLeavesTheDataAloneWhenNoSingleBitExplainsTheSyndrome) {
    constexpr std::array<uint32_t, 6> kRows = {0b100000'1110, 0b010000'1101, 0b001000'1011,
                                               0b000100'0111, 0b000010'0011, 0b000001'1100};
    for (uint32_t data = 0; data < 64; ++data) {
        for (const uint32_t errors : {0, 1, 2, 4, 8, 16, 32, 64, 128, 256, 512, 5, 6, 9, 10, 15}) {
            ASSERT_EQ(Hamming10Decode(Encode(data, kRows) ^ errors), data) << errors;
        }
    }
}

TEST(TsbkCrc, IsTheComplementedCcittRemainder) {
    EXPECT_EQ(TsbkCrc(std::array<uint8_t, 10>{}), 0xFFFF);
    // The usual check value of this polynomial is 0x31C3; a leading zero does not change it.
    EXPECT_EQ(TsbkCrc(std::array<uint8_t, 10>{0, '1', '2', '3', '4', '5', '6', '7', '8', '9'}), 0xCE3C);
}

TEST(TrellisDecoder, CorrectsAnyOneBitAndAnyTwoBeforeTheLastPoints) {
    // TIA-102.BAAA gives the code in two steps: the transition's point, and the point's two dibits.
    constexpr uint8_t kTransitions[4][4] = {{0, 15, 12, 3}, {4, 11, 8, 7}, {13, 2, 1, 14}, {9, 6, 5, 10}};
    constexpr uint8_t kDibitPairs[16] = {2, 10, 7, 15, 14, 6, 11, 3, 13, 5, 8, 0, 1, 9, 4, 12};
    std::mt19937 random(3);
    TrellisDecoder::Dibits sent{};
    std::generate_n(sent.begin(), 48, [&] { return random() % 4; });
    std::array<uint8_t, 49> points{};
    for (size_t t = 0; t < points.size(); ++t) {
        points[t] = kDibitPairs[kTransitions[t == 0 ? 0 : sent[t - 1]][sent[t]]];
    }
    ASSERT_EQ(TrellisDecoder::Decode(points), sent);

    const auto decodesWithout = [&](size_t a, size_t b) {
        auto received = points;
        received[a / 4] ^= 8 >> a % 4;
        received[b / 4] ^= a == b ? 0 : 8 >> b % 4;
        return std::equal(sent.begin(), sent.end() - 1, TrellisDecoder::Decode(received).begin());
    };
    for (size_t a = 0; a < size_t{4} * 49; ++a) {
        ASSERT_TRUE(decodesWithout(a, a)) << a;
        for (size_t b = a + 1; b < std::min<size_t>(a + 24, size_t{4} * 45); ++b) {
            ASSERT_TRUE(decodesWithout(a, b)) << a << ", " << b;
        }
    }
}

TEST(Bits, SymbolsAndFieldsAreReadMostSignificantBitFirst) {
    const std::array<uint8_t, 12> bits = {1, 0, 0, 0, 1, 1, 0, 1, 0, 0, 0, 0};
    std::array<uint8_t, 12> dirty = bits;
    dirty[1] = 0xFE;
    std::array<uint8_t, 2> symbols{};
    BitsToSymbols6(dirty, symbols);
    EXPECT_EQ(symbols, (std::array<uint8_t, 2>{35, 16}));
    SymbolsToBits6(symbols, dirty);
    EXPECT_EQ(dirty, bits);
    EXPECT_EQ(BitField(bits, 4, 8), 0b11010);
}

}  // namespace
