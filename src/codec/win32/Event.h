// A Win32 event between the threads of one process.
#pragma once

#include <windows.h>

#include <system_error>

#include "foundation/UniqueHandle.h"

// Owns an unnamed event that starts out unset; construction throws if Windows cannot create it.
// With AutoReset a Set releases one waiter, and repeated Sets before a wait count as one.
class Event {
public:
    enum class Kind { AutoReset, ManualReset };

    explicit Event(Kind kind) : handle_(CreateEventA(nullptr, kind == Kind::ManualReset, FALSE, nullptr)) {
        if (!handle_) {
            throw std::system_error(static_cast<int>(GetLastError()), std::system_category(), "CreateEvent");
        }
    }

    void Set() { SetEvent(Get()); }
    void Reset() { ResetEvent(Get()); }
    HANDLE Get() const { return handle_.Get(); }

private:
    UniqueHandle handle_;
};
