// Guarded<Control> lives on pages of its own, which become inaccessible when it is deleted. Any later use
// crashes at once, where the ordinary heap would let it pass.
#pragma once

#include <windows.h>

#include <cstdio>

template <class Control>
class Guarded : public Control {
public:
    using Control::Control;

    static void* operator new(size_t size) {
        return VirtualAlloc(nullptr, size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    }
    // The addresses stay reserved, so that nothing else can take them.
    static void operator delete(void* memory, size_t size) { VirtualFree(memory, size, MEM_DECOMMIT); }
};

// Windows, and Wine, can swallow an access violation inside a window procedure. This ends the test first.
class CrashOnBadAccess {
public:
    CrashOnBadAccess() = default;
    CrashOnBadAccess(const CrashOnBadAccess&) = delete;
    CrashOnBadAccess& operator=(const CrashOnBadAccess&) = delete;
    ~CrashOnBadAccess() { RemoveVectoredExceptionHandler(handler_); }

private:
    static LONG CALLBACK Check(EXCEPTION_POINTERS* exception) {
        if (exception->ExceptionRecord->ExceptionCode == EXCEPTION_ACCESS_VIOLATION) {
            std::fputs("Access violation\n", stderr);
            TerminateProcess(GetCurrentProcess(), 1);
        }
        return EXCEPTION_CONTINUE_SEARCH;
    }

    void* handler_ = AddVectoredExceptionHandler(1, Check);
};
