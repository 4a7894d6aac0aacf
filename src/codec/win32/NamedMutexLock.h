// Holds a mutex that processes share by name, from construction to destruction on the same thread.
#pragma once

#include <windows.h>

#include "foundation/UniqueHandle.h"

class NamedMutexLock {
public:
    NamedMutexLock(const char* name, DWORD timeoutMs)
        : mutex_(CreateMutexA(nullptr, FALSE, name)),
          result_(mutex_ ? WaitForSingleObject(mutex_.Get(), timeoutMs) : WAIT_FAILED) {}

    ~NamedMutexLock() {
        if (result_ == WAIT_OBJECT_0 || result_ == WAIT_ABANDONED) {
            ReleaseMutex(mutex_.Get());
        }
    }

    // False too when the last owner died with the mutex, leaving its work half done.
    bool Obtained() const { return result_ == WAIT_OBJECT_0; }

private:
    const UniqueHandle mutex_;
    const DWORD result_;
};
