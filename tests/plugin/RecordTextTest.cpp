/*
 * Checks the helpers that take a record apart: SplitText cuts it at the semicolons, and the
 * lookups and classifiers work on the resulting parts.
 */
#include "plugin/RecordText.h"

#include <gtest/gtest.h>

namespace {

using Texts = std::vector<std::string>;

TEST(RecordText, SplittingKeepsEmptyParts) {
    EXPECT_EQ(SplitText(""), Texts{""});
    // The extra parentheses keep the macro from taking the commas in the braces as its own.
    EXPECT_EQ(SplitText(";a;;b;"), (Texts{"", "a", "", "b", ""}));
}

// The new text "_1.csv" contains the ".csv" searched for, so searching it again would never end.
// An empty search text changes nothing.
TEST(RecordText, ReplacingDoesNotSearchWhatItPutIn) {
    EXPECT_EQ(ReplaceAll("a.csv.csv", ".csv", "_1.csv"), "a_1.csv_1.csv");
    EXPECT_EQ(ReplaceAll("aaa", "a", ""), "");
    EXPECT_EQ(ReplaceAll("abc", "", "x"), "abc");
}

// "SID: 3:4" has two colons and is passed over, which leaves 2 as the last SID. "MFID:" has an
// empty value, but "DID" without a colon has none. Names must match whole: "ID" finds neither
// "SID" nor "System ID".
TEST(RecordText, AValueComesFromTheLastFieldWithOneColon) {
    const Texts fields = SplitText("1/2/2025,9:30:2;SID: 1;SID: 2;SID: 3:4;MFID:;System ID: 933;DID");
    EXPECT_EQ(FindValue(fields, "SID"), "2");
    EXPECT_EQ(FindValue(fields, "MFID"), "");
    EXPECT_EQ(FindValue(fields, "System ID"), "933");
    EXPECT_EQ(FindValue(fields, "DID"), std::nullopt);
    EXPECT_EQ(FindValue(fields, "ID"), std::nullopt);
}

// The two answers are independent: time slot 3 has no record type, yet its SID still makes it a
// unit call.
TEST(RecordText, RecordsAreToldApart) {
    const struct {
        const char* text;
        RecordType type;
        bool unitCall;
    } cases[] = {
        {"t;APCO;V;Type: FDMA;SID: 5", RecordType::Fdma, true},
        {"t;APCO;T;Type: FDMA;TGID: 5", RecordType::Fdma, false},
        {"t;APCO;V;Type: TDMA;Time slot: 1;SID: 5", RecordType::Tdma1, true},
        {"t;APCO;V;Type: TDMA;Time slot: 2", RecordType::Tdma2, false},
        {"t;APCO;V;Type: TDMA;Time slot: 3;SID: 5", RecordType::None, true},
        {"t;APCO;SID: 5;Type: FDMA", RecordType::None, false},
        {"t;XYZ;V;Type: FDMA;SID: 5", RecordType::None, false},
        {"t;APCO;V;Type: CDMA;SID: 5", RecordType::None, false},
        {"", RecordType::None, false},
    };
    for (const auto& [text, type, unitCall] : cases) {
        EXPECT_EQ(RecordTypeOf(SplitText(text)), type) << text;
        EXPECT_EQ(IsUnitCallRecord(SplitText(text)), unitCall) << text;
    }
}

}  // namespace
