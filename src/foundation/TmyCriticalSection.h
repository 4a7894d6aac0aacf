// The library's recursive lock. In a diagnostic run it counts its entries and their waiting time, and
// reports them when it is destroyed.
#pragma once

#include <windows.h>

#include "foundation/TmyString.h"
#include "foundation/TmyTime.h"

class TmyCriticalSection : public TmyObject {
public:
    explicit TmyCriticalSection(const char* name = nullptr);
    ~TmyCriticalSection() override;

    // Returns the nanoseconds waited, or 0 without diagnostics.
    uint64_t Enter();
    void Leave() { LeaveCriticalSection(&section_); }

    // For std::scoped_lock.
    void lock() { Enter(); }
    void unlock() { Leave(); }

private:
    TmyString name_;
    CRITICAL_SECTION section_;
    TmyTimeCounter clock_;
    uint64_t hits_ = 0;
    uint64_t waitedNs_ = 0;
};
