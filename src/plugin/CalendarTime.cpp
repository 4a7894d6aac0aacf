/*
 * Reads the local or the UTC clock of Windows through one shared conversion.
 */
#include "plugin/CalendarTime.h"

#include <windows.h>

namespace {

CalendarTime Now(decltype(GetLocalTime) readClock) {
    SYSTEMTIME time;
    readClock(&time);
    // In the order of CalendarTime's fields; the day of the week is left out.
    return {time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute, time.wSecond, time.wMilliseconds};
}

}  // namespace

CalendarTime LocalTimeNow() {
    return Now(GetLocalTime);
}

CalendarTime UtcTimeNow() {
    return Now(GetSystemTime);
}
