// The two clocks: the performance counter for intervals, and the local time of day.
#pragma once

#include "foundation/TmyObject.h"

class TmyTimeCounter : public TmyObject {
public:
    static constexpr uint64_t kMilliseconds = 1'000;
    static constexpr uint64_t kMicroseconds = 1'000'000;
    static constexpr uint64_t kNanoseconds = 1'000'000'000;

    // Throws the integer 0 on a machine without a performance counter.
    TmyTimeCounter();

    static uint64_t Now();
    uint64_t TicksSinceStart() const { return Now() - startTicks_; }
    uint64_t ToUnits(uint64_t ticks, uint64_t unitsPerSecond) const;

private:
    uint64_t frequencyHz_;
    uint64_t startTicks_ = Now();
};

// The local time at which it was built.
class TmyTime {
public:
    TmyTime();
    explicit TmyTime(uint64_t localFileTime) : fileTime_(localFileTime) {}

    int64_t SecondsSince2000() const;

private:
    uint64_t fileTime_;  // 100 ns units since 1601
};
