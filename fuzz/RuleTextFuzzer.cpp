// Rule and record text, which comes from the user's rule file and from networking peers: the rule file's
// lines, the rules in the engine's packet filter and in the editor, and the call records that the call log,
// the call panels and the recorder read.
//
// The input is a rule file, then call records one to a line. The time stamps come from the last bytes.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "FuzzCheck.h"
#include "p25/PacketFilter.h"
#include "plugin/RecordText.h"
#include "plugin/filter/RuleText.h"
#include "plugin/logger/LineSelector.h"
#include "plugin/recorder/RecordingName.h"

namespace {

constexpr size_t kCsvColumns = 12;

CalendarTime ConsumeTime(FuzzedDataProvider& input) {
    return {input.ConsumeIntegral<unsigned>(), input.ConsumeIntegral<unsigned>(),
            input.ConsumeIntegral<unsigned>(), input.ConsumeIntegral<unsigned>(),
            input.ConsumeIntegral<unsigned>(), input.ConsumeIntegral<unsigned>(),
            input.ConsumeIntegral<unsigned>()};
}

// The columns of one CSV line, counted as a spreadsheet counts them; none when its quotes do not close.
std::optional<size_t> CsvColumns(std::string_view line) {
    size_t columns = 1;
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') {
            const bool doubled = quoted && i + 1 < line.size() && line[i + 1] == '"';
            i += doubled ? 1 : 0;
            quoted = doubled || !quoted;
        } else if (line[i] == ',' && !quoted) {
            ++columns;
        }
    }
    return quoted ? std::nullopt : std::optional(columns);
}

void CheckRules(const std::string& file, PacketFilter& filter) {
    const std::vector<std::string> lines = SplitRuleLines(file);
    FUZZ_CHECK(SplitRuleLines(JoinRuleLines(lines)) == lines);
    filter.SetRules(lines);
    (void)filter.FirstApcoRuleDenies();

    for (const std::string& line : lines) {
        const std::optional<Rule> rule = ParseRule(line);
        if (!rule) {
            continue;
        }
        FUZZ_CHECK(ParseRule(FormatRule(*rule)) == rule);
        // The editor shows the values that it knows, and writes them back.
        IdValues values;
        for (size_t i = 0; i < kIdKeys.size(); ++i) {
            values[i] = GetIdValue(kIdKeys[i], rule->identification);
            std::erase(values[i], ';');
        }
        const std::string identification = BuildIdentification(values);
        for (size_t i = 0; i < kIdKeys.size(); ++i) {
            FUZZ_CHECK(GetIdValue(kIdKeys[i], identification) == values[i]);
        }
    }
}

void CheckLine(const std::string& line) {
    if (line.empty()) {
        return;
    }
    FUZZ_CHECK(std::ranges::none_of(line, [](unsigned char c) { return c < ' ' || c == '\x7F'; }));
    FUZZ_CHECK(CsvColumns(line) == kCsvColumns);
}

void CheckRecord(const std::string& record, const PacketFilter& filter, std::vector<LineSelector>& selectors,
                 const CalendarTime& time) {
    // The engine filters a record before it has its time stamp.
    const size_t stamp = record.find(';');
    const std::string body = stamp == std::string::npos ? record : record.substr(stamp + 1);
    (void)filter.IsRecordDenied(body);
    // A rule that names every field of a record decides for it.
    for (const bool denies : {false, true}) {
        PacketFilter own;
        own.SetEnabled(true);
        own.SetRules({body + ';' + (denies ? kDenyAction : kAllowAction)});
        FUZZ_CHECK(own.IsRecordDenied(body) == denies);
    }
    const std::vector<std::string> fields = SplitText(record);
    (void)RecordTypeOf(fields);
    (void)IsUnitCallRecord(fields);
    if (const auto algorithm = FindValue(fields, "ALGID")) {
        (void)AlgidName(static_cast<unsigned>(std::strtoul(algorithm->c_str(), nullptr, 16)));
    }
    for (const bool callMode : {false, true}) {
        const std::string line = BuildCsvLine(fields, callMode);
        CheckLine(line);
        if (line.empty()) {
            continue;
        }
        for (LineSelector& selector : selectors) {
            if (callMode == (selector.Type() == LogType::Call)) {
                (void)selector.Offer(fields, line);
                FUZZ_CHECK(WithoutCsvStamp(selector.IntervalLine(time, false)).size() <= line.size());
            }
        }
        FUZZ_CHECK(WithoutCsvStamp(FormatCsvStamp(time) + line) == line);
    }
    if (fields.size() > kStandardField) {
        const std::string name = RecordingName(time, fields[kStandardField]);
        FUZZ_CHECK(std::ranges::all_of(
            name, [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '-'; }));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    const CalendarTime time = ConsumeTime(input);
    const std::string file = input.ConsumeRandomLengthString();
    const std::string records = input.ConsumeRemainingBytesAsString();

    PacketFilter filter;
    filter.SetEnabled(true);
    CheckRules(file, filter);

    std::vector<LineSelector> selectors{LineSelector(LogType::Call), LineSelector(LogType::Packet),
                                        LineSelector(LogType::Interval)};
    for (const std::string& record : SplitText(records, '\n')) {
        CheckRecord(record, filter, selectors, time);
    }
    (void)RolloverName(file, time);
    (void)ReplaceAll(records, file, records.substr(0, 4));
    return 0;
}
