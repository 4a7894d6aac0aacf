#include <gtest/gtest.h>

#include "fec/RandomPositions.h"
#include "p25/fec/Phase1RsSet.h"
#include "p25/fec/ReedSolomon63.h"

namespace {

using Symbols = std::vector<uint8_t>;

// Shift and add, so that the tests do not lean on the decoder's tables.
uint8_t Times(unsigned a, unsigned b) {
    unsigned product = 0;
    for (; b != 0; b >>= 1, a = (a << 1) ^ (a & 32 ? 67 : 0)) {
        product ^= b & 1 ? a : 0;
    }
    return static_cast<uint8_t>(product);
}

// Any multiple of the generator is a code word, and begins with its data.
Symbols RandomCodeWord(size_t dataCount, size_t parityCount, std::mt19937& random) {
    Symbols word(dataCount);
    std::ranges::generate(word, [&] { return random() % 64; });
    uint8_t root = 1;
    for (size_t j = 0; j < parityCount; ++j) {
        root = Times(root, 2);
        word.push_back(0);
        for (size_t i = word.size() - 1; i > 0; --i) {
            word[i] ^= Times(word[i - 1], root);
        }
    }
    return word;
}

Symbols Damaged(Symbols word, const Symbols& positions, std::mt19937& random) {
    for (const uint8_t position : positions) {
        word[position] ^= 1 + random() % 63;
    }
    return word;
}

Symbols First(Symbols symbols, size_t count) {
    symbols.resize(count);
    return symbols;
}

TEST(ReedSolomon63, CorrectsEveryMixOfErrorsAndErasures) {
    std::mt19937 random(1);
    for (const size_t parity : {8, 12, 16, 28}) {
        const ReedSolomon63 code(parity);
        for (size_t erasures = 0; erasures <= parity; ++erasures) {
            for (size_t errors = 0; 2 * errors + erasures <= parity; ++errors) {
                const Symbols sent = RandomCodeWord(63 - parity, parity, random);
                const Symbols bad = RandomPositions(erasures + errors, 63, random);
                Symbols data(63 - parity);
                EXPECT_TRUE(code.Decode(Damaged(sent, bad, random), data, First(bad, erasures)));
                ASSERT_EQ(data, First(sent, data.size())) << parity << ", " << erasures << ", " << errors;
            }
        }
    }
}

TEST(ReedSolomon63, FailsWithoutWritingWhatItCannotDecode) {
    std::mt19937 random(2);
    const Symbols sent = RandomCodeWord(35, 28, random);
    const Symbols untouched(35, 0xEE);
    Symbols data = untouched;

    EXPECT_FALSE(Phase2Rs.Decode(First(sent, 62), data));
    EXPECT_FALSE(Phase2Rs.Decode(sent, data, RandomPositions(29, 63, random)));
    for (size_t errors = 15; errors <= 63; ++errors) {
        EXPECT_FALSE(Phase2Rs.Decode(Damaged(sent, RandomPositions(errors, 63, random), random), data));
    }
    EXPECT_EQ(data, untouched);
}

// With little parity left, noise often decodes. It must then be within reach of a true code word.
TEST(ReedSolomon63, SuccessAlwaysMeansACodeWordWithinReach) {
    std::mt19937 random(3);
    const ReedSolomon63 code(8);
    const Symbols erasures = {0, 9, 20, 41};
    int successes = 0;
    for (int trial = 0; trial < 1000; ++trial) {
        const Symbols noise = RandomCodeWord(63, 0, random);
        Symbols data(55);
        if (!code.Decode(noise, data, erasures)) {
            continue;
        }
        ++successes;
        // With the data put right, only erased or wrong parity is left, which is well within the limit.
        Symbols again(55);
        Symbols repaired = noise;
        std::ranges::copy(data, repaired.begin());
        ASSERT_TRUE(code.Decode(repaired, again));
        ASSERT_EQ(again, data);
    }
    EXPECT_GT(successes, 100);
}

TEST(ReedSolomon63, ShortenedAndPuncturedCodesCorrectToTheirLimitAndNoFurther) {
    using Decoder = bool (*)(const Symbols&, Symbols&);
    const Decoder linkControl = [](const Symbols& in, Symbols& out) {
        return Phase1RsSet::DecodeLc(std::span(in).first<24>(), std::span(out).first<12>());
    };
    const Decoder encryptionSync = [](const Symbols& in, Symbols& out) {
        return Phase1RsSet::DecodeEs(std::span(in).first<24>(), std::span(out).first<16>());
    };
    const Decoder header = [](const Symbols& in, Symbols& out) {
        return Phase1RsSet::DecodeHdu(std::span(in).first<36>(), std::span(out).first<20>());
    };
    const Decoder phase2 = [](const Symbols& in, Symbols& out) { return Phase2Rs.DecodeShortened(in, out); };
    const struct {
        Decoder decode;
        size_t length, dataCount, parity;
    } codes[] = {{linkControl, 24, 12, 12}, {encryptionSync, 24, 16, 8}, {header, 36, 20, 16},
                 {phase2, 46, 26, 28},      {phase2, 52, 30, 28},        {phase2, 45, 26, 28},
                 {phase2, 44, 16, 28}};

    std::mt19937 random(4);
    for (const auto& [decode, length, dataCount, parity] : codes) {
        SCOPED_TRACE(testing::Message() << "(" << length << "," << dataCount << ")");
        const size_t limit = (length - dataCount) / 2;
        int miscorrected = 0;
        for (int trial = 0; trial < 200; ++trial) {
            const Symbols sent = First(RandomCodeWord(dataCount, parity, random), length);
            Symbols data(dataCount);
            ASSERT_TRUE(decode(Damaged(sent, RandomPositions(limit, length, random), random), data));
            ASSERT_EQ(data, First(sent, dataCount));
            miscorrected += decode(Damaged(sent, RandomPositions(limit + 1, length, random), random), data);
        }
        // Without a look at the unsent zeros, the weakest code would pass one such word in 30.
        EXPECT_LE(miscorrected, 1);
    }
}

}  // namespace
