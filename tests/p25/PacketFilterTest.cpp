/*
 * Runs one filter through a table of rule lists against a single record, checking the verdict with
 * the filter off and on and whether the first APCO rule denies.
 */
#include <gtest/gtest.h>

#include "p25/PacketFilter.h"

namespace {

TEST(PacketFilter, Verdicts) {
    const std::string_view record = "APCO;V;Type: FDMA;TGID: 101;SID: 4501";
    const struct {
        std::vector<std::string> rules;
        bool denied;
        // Depends on the rules alone: a deny rule for talkgroup 10 sets it, though the record,
        // which names 101, is let through.
        bool startsMuted;
    } cases[] = {
        {{}, false, false},
        {{"APCO;TGID: 101;Deny"}, true, true},
        {{"APCO;TGID: 10;Deny"}, false, true},
        {{"APCO;tgid: 101;Deny"}, false, true},
        {{"APCO;SID: 4501;TGID: 101;Deny"}, true, true},
        {{"APCO;TGID: 101;SID: 1;Deny"}, false, true},
        {{"TGID: 101;APCO;Deny"}, false, false},
        {{"APCO;TGID: 101;Allow", "APCO;Deny"}, false, false},
        {{"APCO;SID: 4501;Deny", "APCO;TGID: 101;Allow"}, true, true},
        {{"APCO;TGID: 7;Allow"}, true, false},
        {{"Other;TGID: 7;Allow"}, false, false},
        {{"", "Deny", "APCO;Deny;", "APCO;Maybe"}, false, false},
        {{"APCO;Maybe", "APCO;Deny"}, true, true},
    };
    // Shared by the cases, so SetRules must replace the earlier rules and not add to them.
    PacketFilter filter;
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::PrintToString(test.rules));
        filter.SetRules(test.rules);
        filter.SetEnabled(false);
        EXPECT_FALSE(filter.IsRecordDenied(record));
        filter.SetEnabled(true);
        EXPECT_EQ(filter.IsRecordDenied(record), test.denied);
        EXPECT_EQ(filter.FirstApcoRuleDenies(), test.startsMuted);
    }
}

}  // namespace
