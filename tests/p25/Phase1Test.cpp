// The Phase 1 decoder alone, fed by the test transmitter.
#include <gmock/gmock.h>

#include <random>

#include "p25/FakeOwner.h"
#include "p25/phase1/APCO_Decoder.h"
#include "transmitter/Modulator.h"
#include "transmitter/Phase1.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

constexpr uint32_t kNac = 0x293;
// In decimal, as the records show them, these are 65244, 11259375 and 144; the destination below
// is 16777214.
constexpr tx::Call kGroupCall{.talkgroup = 0xFEDC, .source = 0xABCDEF, .manufacturer = 0x90};
constexpr tx::Call kUnitCall{.source = 17, .destination = 0xFFFFFE};

std::string Record(char kind, const std::string& fields) {
    return std::string("APCO;") + kind + ";Type: FDMA;" + fields;
}

tx::Symbols Ldu1(const tx::Call& call) {
    return tx::Ldu1(kNac, tx::VoiceLinkControl(call));
}

class Phase1 : public testing::Test {
protected:
    // 48000 samples a second at 4800 symbols a second make 20 samples for each symbol.
    Phase1() { decoder.SetInputRate(48000); }

    // Returns the records of these frames alone.
    std::vector<std::string> Send(const std::vector<tx::Symbols>& frames) {
        // The frames are joined before they are modulated, so the decoder hears one unbroken
        // signal. Its state lasts from one Send to the next; only the records are taken away.
        tx::Symbols symbols;
        for (const tx::Symbols& frame : frames) {
            tx::Append(symbols, frame);
        }
        decoder.ProcessBlock(tx::Modulate(symbols, tx::Modulation::C4fm));
        return std::exchange(owner.records, {});
    }

    // The voice messages so far: 'v' for a frame, '.' for an end-of-voice marker.
    std::string TakeVoicePattern() {
        std::string pattern;
        for (const VoiceMessage& message : std::exchange(owner.voice, {})) {
            pattern += message.type == VoiceType::ImbeFrame ? 'v' : '.';
        }
        return pattern;
    }

    // Must stay ahead of the decoder, which is given a reference to it: members are built in this
    // order and destroyed in reverse.
    FakeOwner owner;
    APCO_Decoder decoder{owner};
};

TEST_F(Phase1, FieldsAccumulateOverACallAndAreForgottenAfterIt) {
    // 2.78 percent is 27.8 in a thousand, which the records show as 27: cut, not rounded.
    owner.errorPercent = 2.78f;
    const std::string group = Record('V', "TGID: 65244;SID: 11259375;ALGID: 128;MFID: 144;Cc: 659;BER: 27");
    // The first record is the header's, which knows the algorithm and manufacturer but no
    // talkgroup and has no error rate yet.
    EXPECT_THAT(Send({tx::VoiceCall(kNac, kGroupCall)}),
                ElementsAre(Record('V', "ALGID: 128;MFID: 144;Cc: 659"), group, group));

    // The unit call replaces the talkgroup with a destination. The terminator gives no record of
    // its own but ends the call, so the packet's record keeps just the algorithm and the colour
    // code.
    EXPECT_THAT(Send({Ldu1(kUnitCall), tx::TerminatorWithLinkControl(kNac, tx::VoiceLinkControl(kUnitCall)),
                      tx::Packet(kNac, 5, std::vector<uint8_t>(20))}),
                ElementsAre(Record('V', "SID: 17;DID: 16777214;ALGID: 128;MFID: 0;Cc: 659;BER: 27"),
                            Record('D', "ALGID: 128;Cc: 659")));

    Send({Ldu1(kGroupCall)});
    // A reset goes further than a terminator: the algorithm is gone too.
    decoder.ResetCall();
    EXPECT_THAT(Send({tx::Trunking(kNac, {tx::GroupGrantBlock(kGroupCall)})}),
                ElementsAre(Record('T', "Cc: 659")));
}

// The emergency bit is the first of the service options.
TEST_F(Phase1, KeepsTheEmergencyBitThroughTheCallAndForgetsItAfterIt) {
    // The link control's opcode and manufacturer take eight bits each ahead of the service
    // options.
    constexpr size_t kEmergencyBit = 16;
    tx::Bits emergency = tx::VoiceLinkControl(kGroupCall);
    emergency[kEmergencyBit] = 1;
    const tx::Symbols ldu1 = tx::Ldu1(kNac, emergency);
    const tx::Symbols ldu2 = tx::Ldu2(kNac, kGroupCall);
    using Sent = std::vector<tx::Symbols>;
    const struct {
        const char* name;
        Sent call;
        // Three states: 1 and 0 are what a voice user's link control said, and no value means that
        // none has spoken in this call.
        std::optional<uint8_t> emergency;
    } kCases[] = {
        {"through the call", {ldu1, ldu2}, 1},
        {"until a voice user's link control without it", {ldu1, ldu2, Ldu1(kGroupCall)}, 0},
        {"past other link control", {ldu1, tx::Ldu1(kNac, tx::NetworkStatusLinkControl(1, 2))}, 1},
        {"until a terminator", {ldu1, ldu2, tx::Terminator(kNac)}, std::nullopt},
        {"until a terminator with link control",
         {ldu1, tx::TerminatorWithLinkControl(kNac, emergency)},
         std::nullopt},
    };
    for (const auto& [name, call, expected] : kCases) {
        Send(call);
        EXPECT_EQ(decoder.Fields().emergency, expected) << name;
        // Sets the bit again so that the reset has something to forget, whichever way the case
        // ended. The reset also gives the next case a fresh start.
        Send({ldu1});
        decoder.ResetCall();
        EXPECT_EQ(decoder.Fields().emergency, std::nullopt);
    }
}

TEST_F(Phase1, VoiceFramesArriveBitForBit) {
    std::mt19937 random(1);
    // Two LDUs of nine frames. Random bits are hardly ever valid code words, so a decoder that
    // corrected them before handing them on would fail here.
    std::vector<tx::ImbeFrame> sent(18);
    for (tx::ImbeFrame& frame : sent) {
        std::ranges::generate(frame, [&] { return random() & 1; });
    }
    Send({tx::VoiceCall(kNac, kGroupCall, sent)});
    ASSERT_THAT(owner.voice, SizeIs(sent.size()));
    for (size_t i = 0; i < sent.size(); ++i) {
        EXPECT_TRUE(std::ranges::equal(owner.voice[i].data, sent[i])) << "frame " << i;
    }
}

TEST_F(Phase1, VoiceIsMutedUnlessKnownToBeUnencrypted) {
    const std::string muted(9, '.');
    const std::string heard(9, 'v');
    // Without a header the encryption is unknown. LDU2 names the algorithm, but that takes effect
    // only after its own nine frames, so the first eighteen are muted.
    Send({Ldu1(kGroupCall), tx::Ldu2(kNac, kGroupCall), Ldu1(kGroupCall)});
    EXPECT_EQ(TakeVoicePattern(), muted + muted + heard);
    // The same delay the other way round: the LDU that announces encryption is still heard, and
    // the next is muted.
    Send({tx::Ldu2(kNac, {.algorithm = 0x84}), Ldu1(kGroupCall)});
    EXPECT_EQ(TakeVoicePattern(), heard + muted);
}

TEST_F(Phase1, LearnsTheNetworkFromEachMessageThatNamesIt) {
    const tx::Bits explicitStatus = tx::Pack({{41, 8}, {0x80001, 20}, {0x801, 12}, {0, 32}});
    // The last frame names no network, so its record repeats what the third one taught.
    EXPECT_THAT(Send({tx::Trunking(kNac, {tx::NetworkStatusBlock(0xBEE07, 0xA5C)}),
                      tx::Ldu1(kNac, tx::NetworkStatusLinkControl(0x12345, 0x678)),
                      tx::Ldu1(0xF7E, explicitStatus), tx::Trunking(0xF7E, {tx::GroupGrantBlock({})})}),
                ElementsAre(Record('T', "Cc: 659;System ID: 2652;Wacn: 781831"),
                            Record('V', "Cc: 659;System ID: 1656;Wacn: 74565"),
                            Record('V', "Cc: 3966;System ID: 2049;Wacn: 524289"),
                            Record('T', "Cc: 3966;System ID: 2049;Wacn: 524289")));
    EXPECT_THAT(owner.netIds, ElementsAre(NetIds{0xBEE07, 0xA5C, kNac}, NetIds{0x12345, 0x678, kNac},
                                          NetIds{0x80001, 0x801, 0xF7E}));
    // Four frames bring two entries: the colour code is passed on when it changes, not with every
    // frame.
    EXPECT_THAT(owner.colorCodes, ElementsAre(kNac, 0xF7E));
}

TEST_F(Phase1, TakesNothingFromProtectedMessages) {
    tx::Bits linkControl = tx::VoiceLinkControl(kGroupCall);
    linkControl[0] = 1;
    tx::Bits block = tx::NetworkStatusBlock(1, 2);
    // In a trunking block the protected flag is the second bit, after the last-block flag; in link
    // control it is the first.
    block[1] = 1;
    EXPECT_THAT(Send({tx::Ldu1(kNac, linkControl), tx::Trunking(kNac, {block})}),
                ElementsAre(Record('V', "Cc: 659"), Record('T', "Cc: 659")));
    EXPECT_THAT(owner.netIds, IsEmpty());
}

TEST_F(Phase1, EveryCodeCorrectsUpToItsLimitAndAWorseFrameIsDropped) {
    const struct {
        tx::Symbols frame;
        size_t words;
        size_t (*wordBit)(size_t);
        size_t wordBits;
        size_t wrongBitsPerWord;
        void (*spoil)(tx::Symbols&, size_t);
        size_t wrongWords;
    } cases[] = {
        {tx::Header(kNac, kGroupCall), 36, tx::HeaderWordBit, 18, 3, tx::SpoilHeaderWord, 8},
        {Ldu1(kGroupCall), 24, tx::LduWordBit, 10, 1, tx::SpoilLduWord, 6},
        {tx::Ldu2(kNac, kGroupCall), 24, tx::LduWordBit, 10, 1, tx::SpoilLduWord, 4},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.wrongWords);
        tx::Symbols frame = test.frame;
        // Eleven wrong bits are the most that the network identifier's BCH code can correct.
        for (size_t i = 0; i < 11; ++i) {
            tx::FlipFrameBit(frame, tx::kNetworkIdBit + 5 * i);
        }
        for (size_t word = 0; word < test.words; ++word) {
            for (size_t i = 0; i < test.wrongBitsPerWord; ++i) {
                // The wrong positions shift from word to word: in an 18-bit header word, word 0
                // loses bits 0, 5 and 10, and word 17 loses 17, 4 and 9.
                tx::FlipFrameBit(frame, test.wordBit(word) + (word + 5 * i) % test.wordBits);
            }
        }
        for (size_t i = 0; i < test.wrongWords; ++i) {
            test.spoil(frame, 3 * i);
        }
        const std::vector<std::string> mended = Send({frame});
        EXPECT_THAT(mended, SizeIs(1));
        EXPECT_EQ(mended, Send({test.frame}));

        // The words spoiled so far are multiples of 3, so word 1 is one more, just past the
        // Reed-Solomon limit.
        test.spoil(frame, 1);
        EXPECT_THAT(Send({frame}), IsEmpty());
    }
}

TEST_F(Phase1, DropsFramesThatItCannotReadAndFindsTheNext) {
    tx::Symbols mendable = tx::Trunking(kNac, {tx::NetworkStatusBlock(3, 4)});
    tx::Symbols badBlock = mendable;
    tx::Symbols badNid = mendable;
    tx::FlipFrameBit(mendable, tx::kBodyBit + 9);
    tx::FlipFrameBit(mendable, tx::kBodyBit + 150);
    // Sixty wrong bits spread over the block are far too many, unlike the two in the mendable
    // frame.
    for (size_t i = 0; i < 60; ++i) {
        tx::FlipFrameBit(badBlock, tx::kBodyBit + 3 * i);
    }
    // One more than the eleven that can be corrected.
    for (size_t i = 0; i < 12; ++i) {
        tx::FlipFrameBit(badNid, tx::kNetworkIdBit + 5 * i);
    }
    const tx::Symbols undefined = tx::Frame(kNac, static_cast<tx::Duid>(0x9), tx::Bits(28));
    EXPECT_THAT(Send({badBlock, badNid, undefined, mendable}),
                ElementsAre(Record('T', "Cc: 659;System ID: 4;Wacn: 3")));
}

TEST_F(Phase1, DiagnosticsHoldTheLastFrameFromItsSync) {
    const tx::Symbols frame = Ldu1(kGroupCall);
    Send({frame});
    DiagBuffer buffer{};
    // Set beforehand, so that the 0 expected below proves that the decoder wrote the field.
    buffer.twoSlots = 1;
    decoder.GetDiagnostics(buffer);
    EXPECT_EQ(buffer.samplesPerSymbol, 20);
    EXPECT_EQ(buffer.twoSlots, 0);
    ASSERT_EQ(buffer.valueCount, 2880);
    for (size_t i = 0; i < 144; ++i) {
        // Every twentieth value is one symbol, scaled so that the outer level is 3. Neighbouring
        // levels are 2 apart, so a tolerance of 0.7 cannot take one symbol for another.
        EXPECT_NEAR(buffer.values[20 * i] * 3 / tx::Channel().level, frame[i], 0.7) << "symbol " << i;
    }
}

}  // namespace
