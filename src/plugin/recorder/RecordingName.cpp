#include "plugin/recorder/RecordingName.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr size_t kMaxStandardLength = 16;

bool IsLetterOrDigit(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

}  // namespace

std::string RecordingName(const CalendarTime& start, std::string_view standard) {
    std::string label(standard.substr(0, kMaxStandardLength));
    std::ranges::replace_if(
        label, [](char c) { return !IsLetterOrDigit(c); }, '_');

    char name[100];
    std::snprintf(name, sizeof name, "%u-%02u-%02u_%02u%02u%02u%02u_%s", start.year, start.month, start.day,
                  start.hour, start.minute, start.second, start.millisecond, label.c_str());
    return name;
}
