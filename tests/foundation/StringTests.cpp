#include <gtest/gtest.h>
#include <windows.h>

#include <cfloat>
#include <cmath>

#include "foundation/CommandLine.h"
#include "foundation/Formatters.h"
#include "foundation/TmyWString.h"

namespace {

void ExpectTexts(std::initializer_list<std::pair<TmyString, std::string>> cases) {
    for (const auto& [actual, expected] : cases) {
        EXPECT_EQ(actual.View(), expected);
        EXPECT_EQ(actual.CStr()[actual.Length()], '\0');
    }
}

}  // namespace

TEST(String, ACopySharesItsBlockUntilItIsWritten) {
    const TmyString original = " abc ";
    const std::function<void(TmyString&)> writes[] = {
        [](TmyString& text) { text.At(1) = 'x'; }, [](TmyString& text) { text += "d"; },
        [](TmyString& text) { text.DropRight(1); }, [](TmyString& text) { text.Trim(); },
        [](TmyString& text) { text.Format("%d", 1); }};
    for (const auto& write : writes) {
        TmyString copy = original;
        EXPECT_EQ(copy.CStr(), original.CStr());
        write(copy);
        EXPECT_NE(copy, " abc ");
        EXPECT_EQ(original, " abc ");
    }

    TmyString copy = original;
    copy.At(copy.Capacity()) = 'x';
    EXPECT_EQ(copy, original);
}

TEST(String, TakesItsOwnTextAsAnArgument) {
    TmyString text = "0123456789";
    text += text;
    text = text.CStr() + 8;
    EXPECT_EQ(text.Format("%s-%s", text.CStr(), text.CStr()), 25u);
    EXPECT_EQ(text, "890123456789-890123456789");

    TmyWString wide = L"ab";
    wide += wide.CStr();
    EXPECT_EQ(wide.View(), L"abab");
}

TEST(String, SearchesAndSlicesStayInside) {
    const TmyString text = "abcabc";
    EXPECT_EQ(text.Find("bc", 2), 4);
    EXPECT_EQ(text.Find("abcabcd"), -1);
    EXPECT_EQ(text.FindChar('a', 6), -1);
    EXPECT_EQ(TmyString("\xE9").Compare("z"), 1);
    ExpectTexts({{text.SubString(4, UINT32_MAX), "bc"},
                 {text.SubString(7, 1), ""},
                 {"<" + text.Upper() + ">", "<ABCABC>"},
                 {TmyString("\t a b\xE9").Trim(), "a b"},
                 {TmyString("C:\\a.b\\c.d.e").DirPart(), "C:\\a.b"},
                 {TmyString("C:\\a.b\\c.d.e").FileNamePart(), "c.d.e"},
                 {TmyString("C:\\a.b\\c.d.e").StripExtension(), "C:\\a.b\\c.d"},
                 {TmyString("C:\\a.b\\c").StripExtension(), "C:\\a.b\\c"},
                 {TmyString("c").DirPart(), ""}});
}

TEST(WideString, ConvertsAndEdits) {
    const TmyWString wide("caf\xE9", 1252, -1);
    EXPECT_EQ(wide.View(), L"caf\u00E9");
    EXPECT_EQ(TmyString(wide.CStr(), CP_UTF8, -1), "caf\xC3\xA9");
    EXPECT_EQ(TmyWString("caf\xC3\xA9", CP_UTF8, 5), wide);
    EXPECT_TRUE(TmyWString("\xC3", CP_UTF8, 1).IsEmpty());

    EXPECT_EQ(wide.Replace(1, UINT32_MAX, TmyWStrRepeat(L'*', 2)).ToNarrow(), "c**");
    EXPECT_EQ(wide.Replace(1, 2, L"").View(), L"c\u00E9");
    EXPECT_EQ(TmyWString(L"a\u0161").Upper().View(), L"A\u0161");
    EXPECT_EQ(wide.At(1000), 0);
}

TEST(Formatters, WriteWhatTheWindowsShow) {
    constexpr uint64_t kDayAndAnHourMs = ((25 * 60 + 1) * 60 + 1) * 1000 + 1;
    ExpectTexts({{TmyStrFromInt(-5, 3, 6), "  -005"},
                 {TmyStrFromHex(0), "0"},
                 {TmyStrFromHex(31, 4), "001f"},
                 {TmyStrFromFloat(12.0, 2, 2), "12.00"},
                 {TmyStrFromFloat(100.0, 0, 2), "100"},
                 {TmyStrFromFloat(0.05, 2), "0.05"},
                 {TmyStrFromFloat(0.0, 1, 1), "0.0"},
                 {TmyStrFromFloat(-0.125, 2), "-0.13"},
                 {TmyStrFromFloat(9.996, 2), "10.00"},
                 {TmyStrFromFloat(0.006, 2), "0.01"},
                 {TmyStrFrequency(145'000'000, false), "145.000000 MHz"},
                 {TmyStrFrequency(-145'000'000, true), "-145 MHz"},
                 {TmyStrFrequency(500, true), "500 Hz"},
                 {TmyStrFrequency(500, false, FrequencyUnit::KHz), "0.500kHz"},
                 {TmyStrByteSize(1'230'000, false, false), "1.23 MB"},
                 {TmyStrByteSize(900, false, true), "900 B"},
                 {TmyStrByteSize(1536, false, true), "1.5 kB"},
                 {TmyStrByteSize(1 << 20, false, true), "1 MB"},
                 {TmyStrByteSize(9500, true, false), "10 kB"},
                 {TmyStrDuration(kDayAndAnHourMs, false, true), "1 day 1:01:01"},
                 {TmyStrDuration(kDayAndAnHourMs, false, false), "25:01:01"},
                 {TmyStrDuration(2 * kDayAndAnHourMs, true, true), " 2 days 2:02:02.002"},
                 {TmyStrIPv4(0x0100A8C0, true), "192.168.0.1"},
                 {TmyStrIPv4(0x0100A8C0, false), "1.0.168.192"}});
}

TEST(Formatters, SurviveAnyArguments) {
    ExpectTexts({{TmyStrFromInt(INT64_MIN, INT_MAX, INT_MAX), "-0000000000009223372036854775808"},
                 {TmyStrFromInt(1, INT_MIN, INT_MIN), "1"},
                 {TmyStrFromHex(UINT64_MAX, 99), "ffffffffffffffff"},
                 {TmyStrFromFloat(-DBL_MAX, INT_MAX, INT_MAX), "-179769313486231"},
                 {TmyStrFromFloat(1e-300, 2), "0.00"},
                 {TmyStrFromFloat(HUGE_VAL, 2), "inf"},
                 {TmyStrFrequency(INT64_MIN, true), "-9223372036.854775808 GHz"},
                 {TmyStrByteSize(UINT64_MAX, true, false), "18446744 TB"},
                 {TmyStrDuration(UINT64_MAX, true, false), "5124095576030:25:51.615"}});
}

TEST(Formatters, RoundToSignificantDigits) {
    const int64_t cases[][3] = {{1234, 3, 1230},    {-1235, 3, -1240},
                                {99999, 3, 100000}, {123, 5, 123},
                                {1234, 0, 1234},    {INT64_MAX, 5, 9'223'300'000'000'000'000}};
    for (const auto& [value, digits, rounded] : cases) {
        EXPECT_EQ(TmyRoundSignificant(value, static_cast<int>(digits)), rounded);
    }
}

TEST(CommandLine, SplitsAtBlanksOutsideQuotes) {
    const std::string line = " a\t\"b c\"d \"\" " + std::string(9000, 'x') + " \"open ";
    const char* rest = line.c_str();
    TmyString token;
    for (const std::string& expected :
         std::vector<std::string>{"a", "b cd", std::string(4095, 'x'), "open ", ""}) {
        rest = TmyParseToken(rest, token);
        EXPECT_EQ(token.View(), expected);
    }
}
