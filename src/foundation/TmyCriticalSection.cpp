#include "foundation/TmyCriticalSection.h"

TmyCriticalSection::TmyCriticalSection(const char* name) : name_(name) {
    TmyRegisterType(this, TypeId::CriticalSection, "CriticalSection");
    InitializeCriticalSection(&section_);
}

TmyCriticalSection::~TmyCriticalSection() {
    DeleteCriticalSection(&section_);
    if (TmyTraceSwitches() != 0) {
        TmyDebugPrint("Critical section [%p] %s: %llu hits, %.3fsec\r\n", static_cast<void*>(this),
                      name_.CStr(), hits_, static_cast<double>(waitedNs_) / TmyTimeCounter::kNanoseconds);
    }
}

uint64_t TmyCriticalSection::Enter() {
    if (TmyTraceSwitches() == 0) {
        EnterCriticalSection(&section_);
        return 0;
    }
    const uint64_t before = TmyTimeCounter::Now();
    EnterCriticalSection(&section_);
    const uint64_t waitedNs = clock_.ToUnits(TmyTimeCounter::Now() - before, TmyTimeCounter::kNanoseconds);
    ++hits_;
    waitedNs_ += waitedNs;
    return waitedNs;
}
