#include "foundation/TmyProfiler.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "foundation/Paths.h"
#include "foundation/TmyApplication.h"

namespace {
constexpr double kMega = 1e6;
constexpr double kGiga = 1e9;
}  // namespace

void TmyProfiler::Init() {
    TmyRegisterType(this, TypeId::Profiler, "Profiler");
    queryThreadCycles_ = FindExport<CycleQuery>(TmyGetKernel32(), "QueryThreadCycleTime");
    queryProcessCycles_ = FindExport<CycleQuery>(TmyGetKernel32(), "QueryProcessCycleTime");
    startCycles_ = ProcessCycles();
}

TmyProfileSlot* TmyProfiler::FindSlot(int32_t line, const char* sourceFile, const char* function) {
    const size_t home = static_cast<uint32_t>(line) % kSlotCount;
    const std::scoped_lock lock(slotLock_);
    for (size_t probe = 0; probe < kSlotCount; ++probe) {
        TmyProfileSlot& slot = slots_[(home + probe) % kSlotCount];
        if (!slot.function) {
            slot.function = function;
            slot.sourceFile = sourceFile;
            slot.line = line;
        }
        if (slot.function == function && slot.sourceFile == sourceFile && slot.line == line) {
            return &slot;
        }
    }
    return nullptr;
}

uint64_t TmyProfiler::ThreadCycles() const {
    ULONG64 cycles = 0;
    return queryThreadCycles_ && queryThreadCycles_(GetCurrentThread(), &cycles) ? cycles : 0;
}

uint64_t TmyProfiler::ProcessCycles() const {
    ULONG64 cycles = 0;
    return queryProcessCycles_ && queryProcessCycles_(GetCurrentProcess(), &cycles) ? cycles : 0;
}

void TmyProfiler::Report() const {
    const uint64_t elapsedTicks = std::max<uint64_t>(clock_.TicksSinceStart(), 1);
    std::vector<const TmyProfileSlot*> used;
    for (const TmyProfileSlot& slot : slots_) {
        if (slot.function) {
            used.push_back(&slot);
        }
    }
    std::ranges::stable_sort(used, {}, [](const TmyProfileSlot* slot) { return slot->ticks.load(); });

    ReportHeader(elapsedTicks);
    Trace(0, "----------------");
    for (const TmyProfileSlot* slot : used) {
        ReportSlot(*slot, elapsedTicks);
    }
    Trace(0, "----------------");
}

void TmyProfiler::ReportHeader(uint64_t elapsedTicks) const {
    const double elapsedUs =
        std::max<uint64_t>(clock_.ToUnits(elapsedTicks, TmyTimeCounter::kMicroseconds), 1);
    if (queryProcessCycles_) {
        const double cycles = ProcessCycles() - startCycles_;
        Trace(0, "Profiler report [running %.6lf Gcycles = %.3lf seconds, avg %.3lf Mcycles/sec]",
              cycles / kGiga, elapsedUs / kMega, cycles / elapsedUs);
    } else {
        Trace(0, "Profiler report [running %.3lfsecs]", elapsedUs / kMega);
    }
}

// \xB5 is the micro sign of the ANSI code page, in which the trace is written.
void TmyProfiler::ReportSlot(const TmyProfileSlot& slot, uint64_t elapsedTicks) const {
    const double percent = 100.0 * slot.ticks / elapsedTicks;
    const double timeUs = clock_.ToUnits(slot.ticks, TmyTimeCounter::kMicroseconds);
    const double cycles = slot.cycles;
    const int32_t hits = slot.hits;
    const double perHit = 1.0 / std::max(hits, 1);
    if (queryThreadCycles_) {
        Trace(0, "%.3lf%% %s, %s[%d] %d hits, [%.6lf Gclocks=%.6lfsec] <%.6lf Mclocks=%.3lf\xB5sec per hit>",
              percent, slot.function, slot.sourceFile, slot.line, hits, cycles / kGiga, timeUs / kMega,
              cycles / kMega * perHit, timeUs * perHit);
    } else {
        Trace(0, "%.3lf%% %s, %s[%d] %d hits, [%.6lfsec] <%.3lf\xB5s/hit>", percent, slot.function,
              slot.sourceFile, slot.line, hits, timeUs / kMega, timeUs * perHit);
    }
}

TmyProfileScope::TmyProfileScope(int32_t line, const char* sourceFile, const char* function) {
    TmyProfiler* profiler = Application().Profiler();
    slot_ = profiler ? profiler->FindSlot(line, sourceFile, function) : nullptr;
    if (slot_) {
        ++slot_->hits;
        ++slot_->nesting;
        startTicks_ = TmyTimeCounter::Now();
        startCycles_ = profiler->ThreadCycles();
    }
}

TmyProfileScope::~TmyProfileScope() {
    // The slot went with the profiler, if that was released inside the block.
    const TmyProfiler* profiler = Application().Profiler();
    if (profiler && slot_ && --slot_->nesting == 0) {
        slot_->ticks += TmyTimeCounter::Now() - startTicks_;
        slot_->cycles += profiler->ThreadCycles() - startCycles_;
    }
}
