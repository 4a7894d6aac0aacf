// What a recording is called.
#pragma once

#include <string>
#include <string_view>

#include "plugin/CalendarTime.h"

// "2026-12-18_02154307_APCO", without folder and extension. The standard is a field of a call record, which
// may be a networking peer's: it is cut short, and all but its letters and digits become "_".
std::string RecordingName(const CalendarTime& start, std::string_view standard);
