/*
 * Compares the packets that the codec code builds with bytes written out by hand, and feeds its
 * parsers answers that are right, altered or cut. Builders are run under both parity rules. The
 * parsers must refuse whatever differs in a byte that matters, so most cases start from one good
 * packet and spoil it in a single place.
 */
#include "codec/CodecPacket.h"

#include <gmock/gmock.h>

#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;
using testing::ElementsAreArray;

TEST(CodecPacket, IsBuiltByteForByteUnderBothParityRules) {
    // The body is given without its parity byte, which is appended for the first rule and replaced
    // for the second. Only the direct module's parity covers the closing 0x2F, so the two values
    // always differ by exactly that: 0x03 ^ 0x2F = 0x2C for the short mode request.
    const auto expect = [](auto build, Bytes body, uint8_t directParity, uint8_t boardParity) {
        body.push_back(directParity);
        EXPECT_THAT(build(ParityRule::DirectModule).Bytes(), ElementsAreArray(body));
        body.back() = boardParity;
        EXPECT_THAT(build(ParityRule::Board).Bytes(), ElementsAreArray(body));
    };
    expect([](ParityRule rule) { return CodecPacket::Initialisation(VocoderMode::RateIndex, rule); },
           {0x61, 0, 0x0E, 0, 0x10, 0, 0x32, 0, 0x40, 0x0B, 0x07, 0x09, 0x21, 0x05, 0x18, 0x40, 0x2F}, 0x3A,
           0x15);
    expect([](ParityRule rule) { return CodecPacket::ModeRequest(VocoderMode::RateIndex, rule); },
           {0x61, 0, 4, 0, 0x09, 0x21, 0x2F}, 0x03, 0x2C);
    expect([](ParityRule rule) { return CodecPacket::ModeRequest(VocoderMode::RateWords, rule); },
           {0x61, 0, 0x0F, 0, 0x0A, 0x01, 0x30, 0x07, 0x63, 0x40, 0, 0, 0, 0, 0, 0, 0x48, 0x2F}, 0x77, 0x58);
    expect(
        [](ParityRule rule) {
            return CodecPacket::Voice({1, 2, 3, 4, 5, 6, 7, 8, 9}, rule);
        },
        {0x61, 0, 0x12, 1, 0x01, 0x48, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0x03, 0xA0, 0x02, 0, 0, 0x2F}, 0xD5, 0xFA);
}

TEST(CodecPacket, InitialisationAnswerMustBeWholeAloneAndAccepting) {
    const Bytes good{0x61, 0, 12, 0, 0x10, 0, 0x32, 0, 0x40, 0, 0x0B, 0, 0x09, 0, 0x05, 0};
    EXPECT_TRUE(IsInitialisationAnswer(good, VocoderMode::RateIndex));
    // The field at byte 12 is 0x09 for one mode and 0x0A for the other, so an answer to the wrong
    // mode is refused.
    EXPECT_FALSE(IsInitialisationAnswer(good, VocoderMode::RateWords));

    for (size_t i = 0; i < good.size(); ++i) {
        Bytes changed = good;
        changed[i] ^= 1;
        // Flipping a bit in any of the first 14 bytes must spoil the answer, while the last two,
        // the 0x05 field and its value, may differ. Every shorter piece is refused, even one that
        // lacks only those two.
        EXPECT_EQ(IsInitialisationAnswer(changed, VocoderMode::RateIndex), i >= 14) << "byte " << i;
        EXPECT_FALSE(IsInitialisationAnswer(std::span(good).first(i), VocoderMode::RateIndex))
            << i << " bytes";
    }
    Bytes followed = good;
    followed.push_back(0x61);
    EXPECT_FALSE(IsInitialisationAnswer(followed, VocoderMode::RateIndex));
}

TEST(CodecPacket, ModeAnswerIsToldByLengthAndField) {
    EXPECT_TRUE(IsModeAnswer(Bytes{0x61, 0, 2, 0, 0x09, 0}));
    // The byte after the field may have any value here, as the 7 shows. The next cases fail for an
    // unknown field, a body of 3 bytes and no body at all.
    EXPECT_TRUE(IsModeAnswer(Bytes{0x61, 0, 2, 0, 0x0A, 7}));
    EXPECT_FALSE(IsModeAnswer(Bytes{0x61, 0, 2, 0, 0x0B, 0}));
    EXPECT_FALSE(IsModeAnswer(Bytes{0x61, 0, 3, 0, 0x09, 0, 0}));
    EXPECT_FALSE(IsModeAnswer(Bytes{0x61, 0, 0, 0}));
}

TEST(CodecPacket, SpeechNeedsAllItsBigEndianSamples) {
    Bytes packet{0x61, 0x01, 0x42, 2, 0x00, 0xA0, 0x12, 0x34};
    // A packet of 4 + 2 + 2 * 160 bytes.
    packet.resize(326);
    // 0xFFFE must come out as -2, which shows that the sign survives and that the last sample is
    // read.
    packet[324] = 0xFF;
    packet[325] = 0xFE;
    PcmBuffer expected{0x1234};
    expected.back() = -2;
    EXPECT_EQ(ReadSpeech(packet), expected);

    // The sizes stop before the fields, between them, before the samples and one byte short of the
    // end.
    for (const size_t size : {4, 5, 6, 325}) {
        EXPECT_FALSE(ReadSpeech(std::span(packet).first(size))) << size << " bytes";
    }
    for (const size_t field : {4, 5}) {
        Bytes other = packet;
        other[field] ^= 1;
        EXPECT_FALSE(ReadSpeech(other));
    }
}

}  // namespace
