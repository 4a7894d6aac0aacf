#include "dsp/FaultGuard.h"

#include <windows.h>

#include <cstdint>
#include <memory>

// GCC has no __try, so a vectored handler stands in. It sees the exceptions of all of the host's threads.
namespace {

void* recovery[5];  // The size that __builtin_setjmp asks for.
DWORD probingThread;

// The built-in jump only restores registers, where the C library's would unwind the stack.
[[noreturn]] void Recover() {
    __builtin_longjmp(recovery, 1);
}

LONG CALLBACK OnException(EXCEPTION_POINTERS* exception) {
    if (GetCurrentThreadId() != probingThread) {
        return EXCEPTION_CONTINUE_SEARCH;
    }
#ifdef _WIN64
    exception->ContextRecord->Rip = reinterpret_cast<uintptr_t>(&Recover);
#else
    exception->ContextRecord->Eip = reinterpret_cast<uintptr_t>(&Recover);
#endif
    return EXCEPTION_CONTINUE_EXECUTION;
}

[[gnu::noinline]] bool Attempt(void (*probe)()) {
    if (__builtin_setjmp(recovery) != 0) {
        return false;
    }
    probe();
    return true;
}

struct HandlerRemover {
    void operator()(void* handler) const { RemoveVectoredExceptionHandler(handler); }
};

}  // namespace

bool RunsWithoutFault(void (*probe)()) {
    probingThread = GetCurrentThreadId();
    const std::unique_ptr<void, HandlerRemover> handler(AddVectoredExceptionHandler(TRUE, OnException));
    return handler && Attempt(probe);
}
