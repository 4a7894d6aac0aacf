/*
 * Checks how a record turns into a line of the log and which lines get written. A record is split
 * at its semicolons, BuildCsvLine makes the columns or an empty string, and a LineSelector then
 * decides by its log type. It remembers what it was offered until EndCalls.
 */
#include "plugin/logger/LogText.h"

#include <gtest/gtest.h>

#include "plugin/logger/LineSelector.h"

namespace {

// Year, month, day, hour, minute and second; the last field, 7, shows up in none of the expected
// texts.
constexpr CalendarTime kTime{2026, 12, 8, 2, 5, 43, 7};

std::string LineOf(const std::string& record, bool callMode = false) {
    return BuildCsvLine(SplitText(record), callMode);
}

bool Offer(LineSelector& selector, const std::string& body) {
    const std::string record = "1/2/2025,9:30:2;APCO;" + body;
    return selector.Offer(SplitText(record), LineOf(record));
}

}  // namespace

// After date, time and standard come kind, type, slot, DID, TGID, SID, ALGID, Cc and MFID, with
// "-" for a missing value. A slot counts for TDMA only, the later Cc wins, and "SID: 1:2" is
// dropped for its second colon. Commas and quotes get a value quoted, and a leading "=" gets an
// apostrophe.
TEST(LogText, RecordsBecomeTwelveColumns) {
    const std::pair<std::string, std::string> cases[] = {
        {"V;Type: FDMA;TGID: 1;SID: 2;DID: 3;ALGID: 128;MFID: 4;Cc: 659;BER: 5", "V,FDMA,-,3,1,2,128,659,4"},
        {"T;Type: FDMA;Time slot: 2;Cc: 1;Cc: 2;SID: 1:2", "T,FDMA,-,-,-,-,-,2,-"},
        {"V;Type: TDMA;Time slot: 2;SID: 7", "V,TDMA,2,-,-,7,-,-,-"},
        {"D;Type: FDMA", "D,FDMA,-,-,-,-,-,-,-"},
        // A peer's text stays in its column, and stays text.
        {R"(V,D;Type: FDMA;TGID: 1,2;SID: "7;Cc: =1+1)", R"("V,D",FDMA,-,-,"1,2","""7",-,'=1+1,-)"},
    };
    for (const auto& [body, columns] : cases) {
        EXPECT_EQ(LineOf("14/2/2025,9:30:2;APCO;" + body), "14/2/2025,9:30:2,APCO," + columns);
    }
}

TEST(LogText, SomeRecordsGiveNoLine) {
    for (const char* record : {"", "d,t;APCO;V", "d,t;DMR;V;Type: FDMA", "d,t;APCO;V;Type: CDMA",
                               "d,t;APCO;V;Type: FDMA;MFID: ", "d,t;APCO;V;Type: FDMA;SID: 1\r\nforged",
                               "d;APCO;V;Type: FDMA", "d,t,u;APCO;V;Type: FDMA"}) {
        EXPECT_EQ(LineOf(record), "") << record;
    }
    const std::string phase2 = "d,t;APCO;V;Type: TDMA;Time slot: 1;";
    // In call mode this record needs both SID and ALGID; either one alone gives no line.
    EXPECT_EQ(LineOf(phase2 + "SID: 7", true), "");
    EXPECT_EQ(LineOf(phase2 + "ALGID: 128", true), "");
    EXPECT_NE(LineOf(phase2 + "SID: 7;ALGID: 128", true), "");
}

TEST(LogText, FullFilesGetTheTimeIntoTheirName) {
    EXPECT_EQ(RolloverName(R"(C:\logs\ApcoLog.csv)", kTime), R"(C:\logs\ApcoLog_2026-12-08_020543.csv)");
}

// FDMA shares a slot with TDMA slot 1, so the third record is no longer new, while slot 2 is. V
// and T are counted apart, and the X record is written each time. The second round shows that
// EndCalls forgets it all.
TEST(LineSelector, CallTypeWritesEachKindOncePerSlotUntilTheRecordsStop) {
    LineSelector selector(LogType::Call);
    const std::pair<const char*, bool> records[] = {
        {"V;Type: FDMA;SID: 1", true},
        {"V;Type: FDMA;SID: 2", false},
        {"V;Type: TDMA;Time slot: 1", false},
        {"V;Type: TDMA;Time slot: 2", true},
        {"V;Type: TDMA;Time slot: 2", false},
        {"T;Type: FDMA", true},
        {"T;Type: FDMA", false},
        {"X;Type: FDMA", true},
        {"X;Type: FDMA", true},
    };
    for (int call = 0; call < 2; ++call) {
        for (const auto& [body, written] : records) {
            EXPECT_EQ(Offer(selector, body), written) << body;
        }
        selector.EndCalls();
    }
}

TEST(LineSelector, IntervalTypeRepeatsTheLatestRecordUntilTheRecordsStop) {
    LineSelector selector(LogType::Interval);
    EXPECT_EQ(selector.IntervalLine(kTime, false), "8/12/2026,2:5:43,None");
    EXPECT_FALSE(Offer(selector, "V;Type: FDMA;SID: 1"));
    EXPECT_FALSE(Offer(selector, "V;Type: FDMA;SID: 2"));
    // The line has the time passed in, not the record's own, and the columns of the record offered
    // last (SID 2).
    EXPECT_EQ(selector.IntervalLine(kTime, true), "8/12/2026,2:5:43,APCO,V,FDMA,-,-,-,2,-,-,-");
    selector.EndCalls();
    EXPECT_EQ(selector.IntervalLine(kTime, true), "8/12/2026,2:5:43,FM");
}
