/*
 * Decides whether a record's line is written now, and keeps the latest line for interval mode.
 */
#include "plugin/logger/LineSelector.h"

#include <algorithm>
#include <utility>

bool LineSelector::Offer(RecordFields fields, std::string_view line) {
    switch (type_) {
    case LogType::Call:
        return FirstOfCall(fields[kKindField], RecordTypeOf(fields) == RecordType::Tdma2 ? 1 : 0);
    case LogType::Interval:
        intervalRest_ = WithoutCsvStamp(line);
        return false;
    default:
        return true;
    }
}

std::string LineSelector::IntervalLine(const CalendarTime& utc, bool fmActive) const {
    const char* const idle = fmActive ? "FM" : "None";
    return FormatCsvStamp(utc) + (intervalRest_.empty() ? idle : intervalRest_);
}

bool LineSelector::FirstOfCall(std::string_view kind, size_t slot) {
    const auto index = static_cast<size_t>(std::ranges::find(kKinds, kind) - kKinds.begin());
    // A kind outside the table always passes, and the first test keeps its index away from seen_.
    // For the others exchange marks and asks at once: the first "V" in a slot gives true, the
    // second false.
    return index == kKinds.size() || !std::exchange(seen_[index][slot], true);
}
