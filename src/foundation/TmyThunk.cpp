#include "foundation/TmyThunk.h"

#include <algorithm>
#include <bit>
#include <new>

namespace {
constexpr uint32_t kSpaceBytes = std::bit_ceil(ThunkSpace::kSlotCount * sizeof(TmyThunk));
}

TmyThunk::TmyThunk(Code procedure, void* control) : control_(control) {
    Retarget(procedure);
}

void TmyThunk::Retarget(Code procedure) {
    target_ = reinterpret_cast<uintptr_t>(procedure);
#if defined(__i386__)
    target_ -= reinterpret_cast<uintptr_t>(this + 1);
#endif
    FlushInstructionCache(GetCurrentProcess(), this, sizeof *this);
}

LRESULT CALLBACK TmyOrphanWndProc(void* control, UINT message, WPARAM, LPARAM) {
    TmyDebugPrint("Message %x to non-existing control %zx\r\n", message, reinterpret_cast<size_t>(control));
    return 0;
}

ThunkSpace::ThunkSpace(const TmyObject& owner)
    : owner_(owner),
      slots_(static_cast<TmyThunk*>(
          VirtualAlloc(nullptr, kSpaceBytes, MEM_RESERVE | MEM_COMMIT, PAGE_EXECUTE_READWRITE))) {}

TmyThunk* ThunkSpace::Allocate(TmyThunk::Code procedure, void* control) {
    const int32_t slot = used_.FirstFree();
    if (!slots_ || slot == TmySet::kNone) {
        TmyDebugPrint("No free WndProc thunk\r\n");
        return nullptr;
    }
    used_.Include(slot);
    highestSlot_ = std::max(highestSlot_, slot);
    owner_.Trace(0, "Thunk: %p [%d]", control, slot);
    return new (slots_.Get() + slot) TmyThunk(procedure, control);
}

void ThunkSpace::Free(TmyThunk* thunk) {
    if (!thunk) {
        return;
    }
    const auto slot = static_cast<uint32_t>(thunk - slots_.Get());
    if (!used_.Contains(slot)) {
        owner_.Trace(0, "Trying to free nonexisting WNDPROC thunk");
        return;
    }
    thunk->Retarget(reinterpret_cast<TmyThunk::Code>(TmyOrphanWndProc));
    used_.Exclude(slot);
}

void* ThunkSpace::ControlOf(const void* thunk) const {
    const void* space = slots_.Get();
    const uintptr_t offset = reinterpret_cast<uintptr_t>(thunk) - reinterpret_cast<uintptr_t>(space);
    if (!space || offset >= kSlotCount * sizeof(TmyThunk)) {
        owner_.Trace(0, "ControlByThunk not found, thunk=%p, Space=%p, Size=%x", thunk, space, kSpaceBytes);
        return nullptr;
    }
    if (offset % sizeof(TmyThunk) != 0) {
        owner_.Trace(0, "ControlByThunk not aligned, thunk=%p, Space=%p, Size=%x", thunk, space, kSpaceBytes);
        return nullptr;
    }
    return static_cast<const TmyThunk*>(thunk)->Control();
}

int32_t ThunkSpace::CountInUse() const {
    int32_t count = 0;
    for (int32_t slot = 0; slot <= highestSlot_; ++slot) {
        count += used_.Contains(slot) ? 1 : 0;
    }
    return count;
}

void ThunkSpace::FreeLeftovers() {
    while (!used_.IsEmpty()) {
        TmyThunk* thunk = slots_.Get() + used_.First();
        owner_.Trace(0, "Undeleted thunk control: %p [%d]", thunk->Control(), used_.First());
        Free(thunk);
    }
}
