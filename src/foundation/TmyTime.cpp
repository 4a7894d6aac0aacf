#include "foundation/TmyTime.h"

#include <windows.h>

#include <algorithm>
#include <bit>

TmyTimeCounter::TmyTimeCounter() {
    TmyRegisterType(this, TypeId::TimeCounter, "TimeCounter");
    LARGE_INTEGER frequency;
    if (!QueryPerformanceFrequency(&frequency)) {
        throw 0;
    }
    frequencyHz_ = std::max<uint64_t>(frequency.QuadPart, 1);
}

uint64_t TmyTimeCounter::Now() {
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return counter.QuadPart;
}

uint64_t TmyTimeCounter::ToUnits(uint64_t ticks, uint64_t unitsPerSecond) const {
    // Whole seconds apart: at 10 MHz, ticks x 10^9 would overflow after half an hour.
    return ticks / frequencyHz_ * unitsPerSecond + ticks % frequencyHz_ * unitsPerSecond / frequencyHz_;
}

TmyTime::TmyTime() {
    SYSTEMTIME local;
    GetLocalTime(&local);
    FILETIME fileTime{};
    SystemTimeToFileTime(&local, &fileTime);
    fileTime_ = std::bit_cast<uint64_t>(fileTime);
}

int64_t TmyTime::SecondsSince2000() const {
    constexpr int64_t kStartOf2000 = 125'911'584'000'000'000;
    constexpr int64_t kUnitsPerSecond = 10'000'000;
    return (static_cast<int64_t>(fileTime_) - kStartOf2000) / kUnitsPerSecond;
}
