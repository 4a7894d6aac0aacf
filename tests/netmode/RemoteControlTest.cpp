/*
 * Pins down the bytes of the remote control messages and of the hello that carries some of them.
 * Sound messages are compared in both directions: the builder must give the expected bytes, and
 * the parser must read those same bytes, not the builder's, into the expected meaning. The rest
 * covers the limits: damaged messages, samples that are not finite, filters too long for a frame,
 * and hellos cut short.
 */
#include <gtest/gtest.h>

#include "netmode/Hello.h"
#include "netmode/WireBytes.h"

namespace {

const std::vector<std::string> kRules{"APCO;TGID: 100;Deny", "APCO;SID: 5;Allow"};

template <class Message>
struct Case {
    NxoBytes built;
    NxoBytes wire;
    Message meaning;
};

TEST(RemoteControl, ClientMessagesHaveTheirExactBytes) {
    // A filter is a flag, then each rule behind a byte with its length: 0x13 for the 19 characters
    // of the first, 0x11 for the 17 of the second. Empty rules and bytes beyond ASCII are allowed.
    // Network ids take four bytes each, high byte first.
    const Case<RcClientMessage> cases[] = {
        {BuildModeMask(0xC0), Hex("1E C0"), RcSetModeMask{0xC0}},
        {BuildFilterRules(kRules, true).value(),
         Hex("1F 01 13") + Text(kRules[0]) + Hex("11") + Text(kRules[1]), RcSetFilterRules{kRules, true}},
        {BuildFilterRules({}, false).value(), Hex("1F 00"), RcSetFilterRules{{}, false}},
        {BuildFilterRules({"\xE9", ""}, true).value(), Hex("1F 01 01E9 00"),
         RcSetFilterRules{{"\xE9", ""}, true}},
        {BuildRecorderSettings(true, false, 2), Hex("20 01 00 02"), RcSetRecorder{true, false, 2}},
        {BuildTimeslot(1), Hex("21 01"), RcSelectTimeslot{1}},
        {BuildNetIds(0xBEE00, 0x3A1, 0x293, true), Hex("22 000BEE00 000003A1 00000293 01"),
         RcSetNetIds{0xBEE00, 0x3A1, 0x293, true}},
        {BuildAgc(true), Hex("23 01"), RcSetAgc{true}},
    };
    for (const auto& [built, wire, meaning] : cases) {
        EXPECT_EQ(built, wire);
        EXPECT_EQ(ParseClientMessage(wire), meaning);
        // Each side's parser must refuse the other side's messages, so one sent the wrong way has
        // no effect.
        EXPECT_FALSE(ParseServerMessage(wire));
    }
}

TEST(RemoteControl, ServerMessagesHaveTheirExactBytes) {
    // An event sends as many characters as its count says, so "a;bcd" with 3 becomes "a;b" and -1
    // becomes none. Diagnostics likewise send two of the three values, as floats with the low byte
    // first (1.0f is 0000803F), although their count has the high byte first.
    const Case<RcServerMessage> cases[] = {
        {BuildEvent({EventCode::RecordDenied, 3, "a;bcd"}), Hex("01 02 0003") + Text("a;b"),
         RcEvent{EventCode::RecordDenied, "a;b"}},
        {BuildEvent({EventCode::NoSignal, -1, ""}), Hex("01 05 0000"), RcEvent{EventCode::NoSignal, ""}},
        {BuildDiagnostics({20, 2, 1, {1.0f, -2.5f, 7.0f}}), Hex("02 01 0002 14 0000803F 000020C0"),
         RcDiagnostics{true, 2, 20, {1.0f, -2.5f}}},
        {BuildCodecState(true), Hex("03 01"), RcCodecState{true}},
        {BuildRecorderState(0), Hex("04 00"), RcRecorderLed{0}},
        {BuildRecorderState(1), Hex("04 01"), RcRecorderLed{1}},
    };
    for (const auto& [built, wire, meaning] : cases) {
        EXPECT_EQ(built, wire);
        EXPECT_EQ(ParseServerMessage(wire), meaning);
        EXPECT_FALSE(ParseClientMessage(wire));
    }
    // A flag byte of 2 also reads as true.
    EXPECT_EQ(ParseServerMessage(Hex("05 FFFFFFFF 00000080 00000001 02")),
              RcServerMessage(RcNetIds{0xFFFFFFFF, 0x80, 1, true}));
    // The length field is not believed.
    EXPECT_EQ(ParseServerMessage(Hex("01 07 FFFF") + Text("73")),
              RcServerMessage(RcEvent{EventCode::Quality, "73"}));
}

TEST(RemoteControl, UnsoundMessagesAreIgnored) {
    // Among these are messages a byte short, a rule shorter than its length byte says, control
    // characters in text, and counts one above the limits: 198 characters, 2881 samples, and 2880
    // samples with a byte left over.
    const NxoBytes cases[] = {
        {},
        Hex("1E"),
        Hex("20 01 01"),
        Hex("22") + NxoBytes(12),
        Hex("24 01"),
        Hex("1F 01 0141 0242"),
        Hex("1F 01 0141 03420A43"),
        Hex("1F 01 017F"),
        Hex("01 01 00"),
        Hex("01 03 0000"),
        Hex("01 01 00C6") + NxoBytes(198, 'a'),
        Hex("01 01 0003 410D42"),
        Hex("01 02 0003 410042"),
        Hex("02 00 0000"),
        Hex("02 00 0B41 14"),
        Hex("02 00 0B40 14") + NxoBytes(11521),
        Hex("04 02"),
        Hex("04 03"),
        Hex("04 04"),
        Hex("05") + NxoBytes(12),
    };
    for (const NxoBytes& message : cases) {
        EXPECT_FALSE(ParseClientMessage(message) || ParseServerMessage(message))
            << testing::PrintToString(message);
    }
    // The limits themselves pass: 197 characters, and 2880 samples of four bytes.
    EXPECT_TRUE(ParseServerMessage(Hex("01 01 00C5") + NxoBytes(197, 'a')));
    EXPECT_TRUE(ParseServerMessage(Hex("02 00 0B40 14") + NxoBytes(11520)));
}

TEST(RemoteControl, EyeSamplesArriveFinite) {
    // Not a number, minus infinity, the largest float, 1, and half a sample.
    const auto message = ParseServerMessage(Hex("02 01 0006 00 0000C07F 000080FF FFFF7F7F 0000803F FFFF"));
    // The nines show which values were written. The half sample must leave the fifth alone.
    DiagBuffer buffer{20, 0, 0, {9, 9, 9, 9, 9}};
    std::get<RcDiagnostics>(message.value()).CopyTo(buffer);
    EXPECT_EQ(std::vector(buffer.values, buffer.values + 5),
              (std::vector<float>{0, 0, RcDiagnostics::kSampleLimit, 1, 9}));
    // The count is the one the message claims, although only four whole samples came.
    EXPECT_EQ(buffer.valueCount, 6);
    EXPECT_EQ(buffer.samplesPerSymbol, 0);
    EXPECT_EQ(buffer.twoSlots, 1);
}

TEST(RemoteControl, AFilterIsSentWholeOrNotAtAll) {
    EXPECT_FALSE(BuildFilterRules({"a", std::string(256, 'a')}, true));
    EXPECT_FALSE(BuildFilterRules({"a", "b\tc"}, true));

    // A rule costs one byte more than its text: 2 + 63 * 256 + 244 = 16374, the longest payload
    // that is sent. One more letter is refused.
    std::vector<std::string> rules(63, std::string(255, 'a'));
    rules.emplace_back(243, 'b');
    EXPECT_EQ(BuildFilterRules(rules, true).value().size(), 16374u);
    rules.back() += 'b';
    EXPECT_FALSE(BuildFilterRules(rules, true));

    // The other records leave a hello 22 bytes less.
    for (const size_t lastRule : {221, 222}) {
        rules.back().resize(lastRule);
        NxoBytes hello = Hex("0101");
        // With 22 bytes used, 16352 are left, and 2 + 63 * 256 + 222 fills them when the last rule
        // has 221 letters. With 222 the filter is left out, but the other records stay in the
        // hello.
        EXPECT_EQ(AppendHelloRecords(hello, {{}, {}, {}, {rules, true}}), lastRule == 221);
        EXPECT_EQ(hello.size(), lastRule == 221 ? 16374u : 22u);
    }
}

TEST(Hello, GivesTheRecordsThatItHoldsWhole) {
    const NxoByteView hello = NxoByteView(kHelloFrame).subspan(3, 24);
    // Two opening bytes, then records of 2, 4, 14 and 2 bytes. Seven bytes cut the second record
    // short, and a hello without the first two is refused.
    EXPECT_FALSE(SplitHello(hello.first(7)));
    EXPECT_FALSE(SplitHello(Hex("0102 1EC0 20010002")));
    // A later record that is cut off is merely left out: 21 bytes still give two records, and the
    // 22nd completes the third.
    for (const auto& [length, records] : {std::pair{8u, 2u}, {21u, 2u}, {22u, 3u}, {24u, 4u}}) {
        EXPECT_EQ(SplitHello(hello.first(length)).value().size(), records) << length;
    }
}

}  // namespace
