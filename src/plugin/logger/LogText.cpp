/*
 * Builds the CSV lines of the call log from record fields, along with their time stamps and the
 * names of full files. BuildCsvLine picks the FDMA or TDMA builder, and both end in BuildLine,
 * which escapes each cell and gives an empty string for a record that must not be logged.
 */
#include "plugin/logger/LogText.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr char kAbsent[] = "-";
constexpr char kExtension[] = ".csv";

// Room for any of the formatted times.
constexpr size_t kTimeTextSize = 80;

std::string ValueOf(RecordFields fields, std::string_view key) {
    return FindValue(fields, key).value_or(kAbsent);
}

// The unsigned parameter keeps bytes from 0x80 up from being negative and so counting as control
// characters.
bool IsControl(unsigned char character) {
    return character < ' ' || character == '\x7F';
}

std::string Escaped(std::string cell) {
    // The lone "-" for a missing value stays as it is, but "-5" becomes "'-5".
    if (cell != kAbsent && cell.find_first_of("=+-@") == 0) {
        cell.insert(0, 1, '\'');
    }
    // The apostrophe is already in place, so it ends up inside the quotes: =a,b becomes "'=a,b".
    return cell.find_first_of(",\"") == std::string::npos ? cell : '"' + ReplaceAll(cell, "\"", "\"\"") + '"';
}

std::string BuildLine(RecordFields fields, const std::string& timeSlot) {
    if (fields.size() <= kTypeField) {
        return {};
    }
    const std::vector<std::string> dateAndTime = SplitText(fields[kTimeField], ',');
    // The time field supplies the first two columns, so it must hold exactly one comma.
    // WithoutCsvStamp relies on this when it cuts at the second comma of the line.
    if (dateAndTime.size() != 2 || fields[kTimeField].find('"') != std::string::npos) {
        return {};
    }
    std::string line = Escaped(dateAndTime[0]) + ',' + Escaped(dateAndTime[1]) + ',' +
                       Escaped(fields[kStandardField]) + ',' + Escaped(fields[kKindField]);
    for (const std::string& value :
         {ValueOf(fields, "Type"), timeSlot, ValueOf(fields, "DID"), ValueOf(fields, "TGID"),
          ValueOf(fields, "SID"), ValueOf(fields, "ALGID"), ValueOf(fields, "Cc"), ValueOf(fields, "MFID")}) {
        // A missing key has become "-" by now, so only a key that is present without a value ends
        // up here.
        if (value.empty()) {
            return {};
        }
        line.append(",").append(Escaped(value));
    }
    // Checked on the finished line, which covers every cell. A line feed in a value would
    // otherwise split the record into two lines.
    return std::ranges::any_of(line, IsControl) ? std::string() : line;
}

}  // namespace

std::string BuildCsvLineFdma(RecordFields fields) {
    return BuildLine(fields, kAbsent);
}

std::string BuildCsvLineTdma(RecordFields fields, bool callMode) {
    if (callMode && (ValueOf(fields, "ALGID") == kAbsent || ValueOf(fields, "SID") == kAbsent)) {
        return {};
    }
    return BuildLine(fields, ValueOf(fields, "Time slot"));
}

std::string BuildCsvLine(RecordFields fields, bool callMode) {
    if (fields.size() <= kTypeField || fields[kStandardField] != kApcoStandard) {
        return {};
    }
    if (fields[kTypeField] == kFdmaType) {
        return BuildCsvLineFdma(fields);
    }
    return fields[kTypeField] == kTdmaType ? BuildCsvLineTdma(fields, callMode) : std::string();
}

std::string FormatCsvStamp(const CalendarTime& time) {
    char text[kTimeTextSize];
    std::snprintf(text, sizeof text, "%u/%u/%u,%u:%u:%u,", time.day, time.month, time.year, time.hour,
                  time.minute, time.second);
    return text;
}

std::string WithoutCsvStamp(std::string_view line) {
    // "18/12/2026,2:15:43,APCO,V" gives "APCO,V". With fewer than two commas npos + 1 wraps to 0,
    // and the whole line comes back.
    const size_t afterDate = line.find(',') + 1;
    return std::string(line.substr(line.find(',', afterDate) + 1));
}

std::string RolloverName(std::string_view name, const CalendarTime& time) {
    char ending[kTimeTextSize];
    std::snprintf(ending, sizeof ending, "_%u-%02u-%02u_%02u%02u%02u%s", time.year, time.month, time.day,
                  time.hour, time.minute, time.second, kExtension);
    return ReplaceAll(name, kExtension, ending);
}
