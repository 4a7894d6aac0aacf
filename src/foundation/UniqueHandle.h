// Move-only owners of Win32 handles.
#pragma once

#include <windows.h>

#include <type_traits>
#include <utility>

// Owns a `Handle` and gives it to `Close` in the end. `kNone` is the value of an empty owner.
template <class Handle, auto Close, Handle kNone = Handle{}>
class Unique {
public:
    Unique() = default;
    explicit Unique(Handle handle) { Reset(handle); }
    Unique(Unique&& other) noexcept : handle_(other.Release()) {}
    Unique& operator=(Unique&& other) noexcept {
        Reset(other.Release());
        return *this;
    }
    ~Unique() { Reset(); }

    Handle Get() const { return handle_; }
    explicit operator bool() const { return handle_ != kNone; }

    [[nodiscard]] Handle Release() { return std::exchange(handle_, kNone); }

    void Reset(Handle handle = kNone) {
        // Some functions that return a HANDLE fail with null and others with INVALID_HANDLE_VALUE.
        if constexpr (std::is_same_v<Handle, HANDLE>) {
            if (handle == INVALID_HANDLE_VALUE) {
                handle = kNone;
            }
        }
        if (const Handle old = std::exchange(handle_, handle); old != kNone) {
            Close(old);
        }
    }

private:
    Handle handle_ = kNone;
};

// The address of an imported function is no constant, so the closers are wrapped.
namespace closers {
inline void Handle(HANDLE handle) {
    CloseHandle(handle);
}
inline void Module(HMODULE module) {
    FreeLibrary(module);
}
inline void Key(HKEY key) {
    RegCloseKey(key);
}
}  // namespace closers

using UniqueHandle = Unique<HANDLE, closers::Handle>;
using UniqueModule = Unique<HMODULE, closers::Module>;
using UniqueKey = Unique<HKEY, closers::Key>;

// GetProcAddress with the type of the function pointer. Null where the module or the export is missing.
template <class Function>
Function FindExport(HMODULE module, const char* name) {
    const FARPROC address = module ? GetProcAddress(module, name) : nullptr;
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(address));
}
