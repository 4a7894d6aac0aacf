// A date and a time of day, for time stamps and file names.
#pragma once

struct CalendarTime {
    unsigned year;
    unsigned month;
    unsigned day;
    unsigned hour;
    unsigned minute;
    unsigned second;
    unsigned millisecond;
};

// Win32 only.
CalendarTime LocalTimeNow();
CalendarTime UtcTimeNow();
