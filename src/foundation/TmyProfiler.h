// The profiler of a diagnostic run. A TmyProfileScope on the stack times its block; the report goes to the
// trace when the profiler is destroyed.
#pragma once

#include <windows.h>

#include <array>
#include <atomic>

#include "foundation/SlimLock.h"
#include "foundation/TmyTime.h"

struct TmyProfileSlot {
    const char* function = nullptr;  // null while the slot is free
    const char* sourceFile = nullptr;
    int32_t line = 0;
    std::atomic<int32_t> hits = 0;
    std::atomic<int32_t> nesting = 0;
    std::atomic<uint64_t> ticks = 0;
    std::atomic<uint64_t> cycles = 0;
};

class TmyProfiler : public TmyObject {
public:
    static constexpr size_t kSlotCount = 5000;

    TmyProfiler() { Init(); }
    ~TmyProfiler() override { Report(); }

    // The slot of a block, which is known by the addresses of its two literals and its line.
    // Null when the table is full.
    TmyProfileSlot* FindSlot(int32_t line, const char* sourceFile, const char* function);

    // 0 where Windows does not count cycles.
    uint64_t ThreadCycles() const;

private:
    using CycleQuery = BOOL(WINAPI*)(HANDLE, PULONG64);

    void Init();
    uint64_t ProcessCycles() const;
    void Report() const;
    void ReportHeader(uint64_t elapsedTicks) const;
    void ReportSlot(const TmyProfileSlot& slot, uint64_t elapsedTicks) const;

    SlimLock slotLock_;
    std::array<TmyProfileSlot, kSlotCount> slots_;
    TmyTimeCounter clock_;
    CycleQuery queryThreadCycles_ = nullptr;
    CycleQuery queryProcessCycles_ = nullptr;
    uint64_t startCycles_ = 0;
};

// Every entry counts as a hit, but of a recursive block only the outermost call adds its time.
class TmyProfileScope {
public:
    TmyProfileScope(int32_t line, const char* sourceFile, const char* function);
    TmyProfileScope(const TmyProfileScope&) = delete;
    TmyProfileScope& operator=(const TmyProfileScope&) = delete;
    ~TmyProfileScope();

private:
    TmyProfileSlot* slot_ = nullptr;
    uint64_t startTicks_ = 0;
    uint64_t startCycles_ = 0;
};
