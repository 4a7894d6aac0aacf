/*
 * Holds the decoders of the burst code words and the scrambler's seeds to exact limits. The short
 * words are tried exhaustively, the 40-bit ones with error masks from a seeded generator, so that
 * each run sees the same errors. The inbound seed is checked against a shift register built here
 * and run forward by repeated squaring of its step.
 */
#include <gtest/gtest.h>

#include <map>

#include "fec/RandomPositions.h"
#include "p25/phase2/Isch.h"
#include "p25/phase2/Scrambler.h"
#include "transmitter/Codes.h"

namespace {

TEST(Duid, OnlyTheExactCodeWordsNameABurst) {
    const std::map<int, BurstType> known = {
        {0x00, BurstType::Voice4}, {0x65, BurstType::Voice2},         {0xC6, BurstType::Sacch},
        {0xFF, BurstType::Facch},  {0x39, BurstType::ScrambledSacch}, {0x9A, BurstType::ScrambledFacch}};
    for (int word = 0; word < 256; ++word) {
        EXPECT_EQ(DecodeDuid(static_cast<uint8_t>(word)),
                  known.contains(word) ? known.at(word) : BurstType::None)
            << word;
    }
}

// The four words lie at least 4 bits apart, so one wrong bit leaves a single nearest word, while
// two leave at least 2 to each: 0xC6 and 0xFF differ in exactly 4.
TEST(Duid, OneWrongBitOfAMacBurstsWordIsCorrectedAndTwoAreNot) {
    const std::map<int, BurstType> mac = {{0xC6, BurstType::Sacch},
                                          {0xFF, BurstType::Facch},
                                          {0x39, BurstType::ScrambledSacch},
                                          {0x9A, BurstType::ScrambledFacch}};
    for (const auto& [word, type] : mac) {
        EXPECT_EQ(DecodeMacDuid(static_cast<uint8_t>(word)), type);
        for (int first = 0; first < 8; ++first) {
            EXPECT_EQ(DecodeMacDuid(static_cast<uint8_t>(word ^ 1 << first)), type) << word << " " << first;
            for (int second = first + 1; second < 8; ++second) {
                EXPECT_EQ(DecodeMacDuid(static_cast<uint8_t>(word ^ 1 << first ^ 1 << second)),
                          BurstType::None);
            }
        }
    }
    // A voice burst holds no sync, so a sync never vouches for its word.
    EXPECT_EQ(DecodeMacDuid(0x00), BurstType::None);
    EXPECT_EQ(DecodeMacDuid(0x65), BurstType::None);
}

TEST(Isch, SevenWrongBitsAreCorrectedAndFourteenStillGiveAnAnswer) {
    std::mt19937 random(1);
    int refused = 0;
    for (int value = 0; value < 128; ++value) {
        const uint64_t word = tx::EncodeIIsch(value);
        // The low three bits of the value are not returned: 77 is 2 * 32 + 1 * 8 + 5 and must
        // decode as {2, 1}.
        EXPECT_EQ(DecodeIIsch(word ^ RandomBits(7, 40, random)), (IIsch{value / 32, value / 8 % 4}));
        EXPECT_TRUE(DecodeIIsch(word ^ RandomBits(14, 40, random)));
        // Most such words lie nearer to another code word.
        refused += !DecodeIIsch(word ^ RandomBits(15, 40, random));
    }
    EXPECT_GT(refused, 0);

    EXPECT_TRUE(IsSIsch(0x575D57F7FF ^ RandomBits(2, 40, random)));
    EXPECT_FALSE(IsSIsch(0x575D57F7FF ^ RandomBits(3, 40, random)));
}

TEST(Scrambler, TheSeedHoldsAllOfEachIdentifierAndIsNeverZero) {
    EXPECT_EQ(OutboundSeed({0xBEE07, 0x1A2, 0x293}), 0xBEE071A2293u);
    EXPECT_EQ(OutboundSeed({0, 0, 0}), 0xFFFFFFFFFFFu);
    EXPECT_EQ(OutboundSeed({-1, -1, -1}) >> 44, 0u);
}

// A linear map of the register, as the images of its 44 bits.
using RegisterMap = std::array<uint64_t, 44>;

uint64_t Apply(const RegisterMap& map, uint64_t state) {
    uint64_t image = 0;
    for (size_t bit = 0; bit < map.size(); ++bit) {
        image ^= state >> bit & 1 ? map[bit] : 0;
    }
    return image;
}

TEST(Scrambler, TheInboundSeedIsTheOutboundOneHalfAPeriodOn) {
    RegisterMap steps{};
    for (size_t bit = 0; bit < 43; ++bit) {
        // One step moves each bit up by one. Bit 43 starts with an empty image, as it leaves the
        // register, and only feeds back into bit 0 through its tap.
        steps[bit] = uint64_t{2} << bit;
    }
    for (const size_t tap : {43, 33, 19, 14, 8, 3}) {
        steps[tap] |= 1;
    }
    for (int doubling = 0; doubling < 43; ++doubling) {
        // The copy is needed because the images are overwritten in turn. Applying the map to its
        // own images doubles its steps, so 43 rounds give 2^43.
        const RegisterMap half = steps;
        for (uint64_t& image : steps) {
            image = Apply(half, image);
        }
    }

    for (size_t bit = 0; bit < steps.size(); ++bit) {
        const uint64_t seed = uint64_t{1} << bit;
        const NetIds ids{static_cast<int32_t>(seed >> 24), static_cast<int32_t>(seed >> 12 & 0xFFF),
                         static_cast<int32_t>(seed & 0xFFF)};
        EXPECT_EQ(InboundSeed(ids), steps[bit]) << bit;
    }
}

}  // namespace
