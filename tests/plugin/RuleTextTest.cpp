/*
 * Checks how filter rules are read from text and written back, and how the IDs inside a rule are
 * put together and looked up.
 */
#include "plugin/filter/RuleText.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::IsEmpty;

TEST(RuleText, RulesOfThreeOrMoreFieldsAreKeptUnderTheOneStandard) {
    // The first field is dropped, the last is the action, and all between them stays one text.
    EXPECT_EQ(ParseRule("APCO;TGID: 5;SID: 7;Deny"), (Rule{"TGID: 5;SID: 7", "Deny"}));
    EXPECT_EQ(FormatRule(ParseRule("XYZ;Cc: 5;Allow").value()), "APCO;Cc: 5;Allow");
    EXPECT_EQ(ParseRule(";;"), Rule{});
    for (const char* text : {"", "APCO", "APCO;Allow"}) {
        EXPECT_FALSE(ParseRule(text)) << text;
    }
}

TEST(RuleText, LinesAreReadWithAnyEndingAndWrittenWithCrLf) {
    EXPECT_THAT(SplitRuleLines(""), IsEmpty());
    EXPECT_THAT(SplitRuleLines("a\r\n\r\nb\nc"), ElementsAre("a", "", "b", "c"));
    EXPECT_EQ(JoinRuleLines({"a", "b"}), "a\r\nb\r\n");
}

TEST(RuleText, IdentificationHoldsTheKeysThatHaveValues) {
    EXPECT_EQ(BuildIdentification({"1", "22", "333"}), "TGID: 1;SID: 22;DID: 333");
    // An empty value leaves out its key and its semicolon as well.
    EXPECT_EQ(BuildIdentification({"", "401", "101"}), "SID: 401;DID: 101");
    EXPECT_EQ(BuildIdentification({}), "");

    // The first SID counts here, whereas FindValue takes the last. A bare "SID" also ends the
    // search, with an empty result.
    EXPECT_EQ(GetIdValue("SID", "TGID: 5;SID: 7;SID: 8"), "7");
    EXPECT_EQ(GetIdValue("DID", "TGID: 5;SID: 7"), "");
    EXPECT_EQ(GetIdValue("SID", "SID;SID: 7"), "");
}
