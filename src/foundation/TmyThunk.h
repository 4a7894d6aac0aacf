// A few bytes of machine code that Windows can call as a window or timer procedure. They put a control in
// place of the first argument, the window handle, and jump to the real procedure.
#pragma once

#include <windows.h>

#include <cstdint>

#include "foundation/TmySet.h"
#include "foundation/UniqueHandle.h"

#pragma pack(push, 1)
class TmyThunk {
public:
    using Code = void (*)();

    TmyThunk(Code procedure, void* control);

    void* Control() const { return control_; }
    void Retarget(Code procedure);

    // `Procedure` is WNDPROC or TIMERPROC.
    template <class Procedure>
    Procedure As() const {
        return reinterpret_cast<Procedure>(reinterpret_cast<uintptr_t>(this));
    }

private:
#if defined(__i386__)
    uint8_t storeFirstArgument_[4] = {0xC7, 0x44, 0x24, 0x04};  // mov dword [esp + 4], control
    void* control_;
    uint8_t jump_ = 0xE9;  // jmp relative to the end of the thunk
    uintptr_t target_ = 0;
#elif defined(__x86_64__)
    uint8_t storeFirstArgument_[2] = {0x48, 0xB9};  // mov rcx, control
    void* control_;
    uint8_t loadTarget_[2] = {0x48, 0xB8};  // mov rax, target
    uintptr_t target_ = 0;
    uint8_t jump_[2] = {0xFF, 0xE0};  // jmp rax
#endif
};
#pragma pack(pop)
static_assert(sizeof(TmyThunk) == (sizeof(void*) == 4 ? 13 : 22));

// Catches the messages that still reach a freed thunk.
LRESULT CALLBACK TmyOrphanWndProc(void* control, UINT message, WPARAM wParam, LPARAM lParam);

// The executable memory in which a deliverable's thunks live. UI thread only.
class ThunkSpace {
public:
    static constexpr uint32_t kSlotCount = 5041;  // 64 KB of 32-bit thunks

    // Problems are traced in the name of `owner`.
    explicit ThunkSpace(const TmyObject& owner);

    TmyThunk* Allocate(TmyThunk::Code procedure, void* control);
    void Free(TmyThunk* thunk);
    void* ControlOf(const void* thunk) const;

    // Traces and frees every thunk that is still in use.
    void FreeLeftovers();
    int32_t CountInUse() const;
    int32_t HighestSlot() const { return highestSlot_; }

private:
    static void ReleaseMemory(TmyThunk* slots) { VirtualFree(slots, 0, MEM_RELEASE); }

    const TmyObject& owner_;
    Unique<TmyThunk*, ReleaseMemory> slots_;
    TmySet used_{kSlotCount - 1};
    int32_t highestSlot_ = 0;
};
