/*
 * Builds MAC PDUs with the test transmitter, pads and seals them with a CRC, and checks what
 * DecodeMacPdu makes of them: the call fields, compared as record text, and the identifiers it
 * reports as heard. PDUs that must be refused have to leave the fields untouched.
 */
#include "p25/phase2/MacPdu.h"

#include <gtest/gtest.h>

#include "transmitter/Codes.h"
#include "transmitter/MacPdu.h"

namespace {

// Unlike the sent identifiers in all three parts, so a result shows which were replaced: the end
// of a call with colour code 0xABC gives {1, 2, 0xABC}, while one that repeats the current 3
// reports nothing heard.
constexpr NetIds kCurrentIds{1, 2, 3};
constexpr tx::NetIds kSentIds{0xBEE07, 0x1A2, 0x293};
constexpr NetIds kHeardIds{0xBEE07, 0x1A2, 0x293};
constexpr auto kExtended = tx::MessageForm::Extended;

// The padding comes before the CRC, which therefore covers the whole length: 144 bits become 156,
// and 168 become 180.
tx::Bits WithCrc(tx::Bits pdu, size_t length) {
    pdu.resize(length);
    tx::AppendField(pdu, tx::Crc12(pdu), 12);
    return pdu;
}

std::string Text(const Phase2SlotFields& fields) {
    std::string text;
    AppendCallFields(text, fields);
    return text;
}

TEST(MacPdu, EachKindSetsItsOwnFields) {
    const tx::Call group{.talkgroup = 0xFFFE, .source = 0xFFFFFE, .algorithm = 0x84};
    const tx::Call toUnit{.source = 7, .destination = 0xABCDEF};
    const struct {
        tx::Bits pdu;
        std::string fields;
        std::optional<NetIds> heardIds{};
    } cases[] = {
        {tx::MacPtt(group), ";TGID: 65534;SID: 16777214;ALGID: 132"},
        {tx::MacPtt({.talkgroup = 1, .source = 0}), ";TGID: 1;ALGID: 128"},
        {tx::MacPtt({.talkgroup = 0, .source = 1}), ";SID: 1;ALGID: 128"},
        {tx::MacEndPtt({.talkgroup = 0xFFFF, .source = 0xFFFFFF}, 3), ";Cc: 3"},
        {tx::MacEndPtt(group, 0xABC), ";TGID: 65534;SID: 16777214;Cc: 2748", NetIds{1, 2, 0xABC}},
        {tx::MacActive(tx::VoiceChannelUserMessage(group)), ";TGID: 65534;SID: 16777214"},
        {tx::MacIdle(tx::VoiceChannelUserMessage({.talkgroup = 0, .source = 0}, kExtended)),
         ";TGID: 0;SID: 0"},
        {tx::MacHangtime(tx::VoiceChannelUserMessage(toUnit)), ";SID: 7;DID: 11259375"},
        {tx::MacActive(tx::VoiceChannelUserMessage(toUnit, kExtended)), ";SID: 7;DID: 11259375"},
        {tx::MacActive(tx::Pack({{0x81, 8}, {0x90, 8}, {0xFFFFFFFFFF, 40}})), ";MFID: 144"},
        {tx::MacIdle(), ""},
        {tx::MacIdle(tx::NetworkStatusMessage(kSentIds)), "", kHeardIds},
        // The extended form's opcode has the manufacturer bit.
        {tx::MacActive(tx::NetworkStatusMessage(kSentIds, kExtended)), ";MFID: 0", kHeardIds},
    };
    for (const size_t length : {144, 168}) {
        for (const auto& [pdu, expectedFields, heardIds] : cases) {
            SCOPED_TRACE(expectedFields);
            Phase2SlotFields fields;
            const MacResult result = DecodeMacPdu(WithCrc(pdu, length), fields, kCurrentIds);
            EXPECT_TRUE(result.valid);
            EXPECT_EQ(Text(fields), expectedFields);
            EXPECT_EQ(result.heardIds, heardIds);
        }
    }
}

TEST(MacPdu, AWrongBitOrAnUnknownOpcodeChangesNothing) {
    std::vector<tx::Bits> rejects;
    // 156 is the 144 bits and their CRC, so a wrong bit in the CRC itself must be refused too.
    for (size_t bit = 0; bit < 156; ++bit) {
        rejects.push_back(WithCrc(tx::MacPtt({}), 144));
        rejects.back()[bit] ^= 1;
    }
    // The CRC is right and a good message follows, which leaves the opcode in the top three bits
    // as the only ground for refusal.
    for (const uint64_t opcode : {0, 5, 7}) {
        tx::Bits pdu = tx::Pack({{opcode, 3}, {0, 5}});
        tx::Append(pdu, tx::VoiceChannelUserMessage({}));
        rejects.push_back(WithCrc(pdu, 144));
    }

    // Shared by all the rejects, so a field set by any one of them would show at the end.
    Phase2SlotFields fields;
    for (const tx::Bits& pdu : rejects) {
        EXPECT_FALSE(DecodeMacPdu(pdu, fields, kCurrentIds).valid);
    }
    EXPECT_EQ(Text(fields), "");
}

}  // namespace
