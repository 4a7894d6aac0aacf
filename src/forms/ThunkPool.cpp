#include "forms/ThunkPool.h"

#include <algorithm>
#include <array>
#include <mutex>

#include "foundation/SlimLock.h"
#include "foundation/TmyObject.h"

namespace {

constexpr size_t kPageBytes = 4096;

// The links of a circular list.
struct PageLinks {
    PageLinks* next;
    PageLinks* previous;
};

struct Page : PageLinks {
    static constexpr size_t kSlotCount =
        (kPageBytes - sizeof(PageLinks) - sizeof(uint32_t)) / (sizeof(bool) + sizeof(TmyThunk));

    uint32_t freeCount = kSlotCount;
    std::array<bool, kSlotCount> isFree;
    std::byte storage[kSlotCount * sizeof(TmyThunk)];

    TmyThunk* Slots() { return reinterpret_cast<TmyThunk*>(storage); }
};
static_assert(sizeof(Page) <= kPageBytes);
static_assert(sizeof(void*) != 4 || Page::kSlotCount == 291);

constinit SlimLock poolLock;
constinit PageLinks pages{&pages, &pages};

const struct FreeAtUnload {
    ~FreeAtUnload() { FreeAllThunks(); }
} freeAtUnload;

void CALLBACK Dispatch(const TimerTarget* target, UINT, UINT_PTR, DWORD) try { (*target)(); } catch (...) {
    TmyDebugPrint("Exception in a timer handler\r\n");
}

Page* PageWithRoom() {
    for (PageLinks* link = pages.next; link != &pages; link = link->next) {
        if (auto* page = static_cast<Page*>(link); page->freeCount > 0) {
            return page;
        }
    }
    void* memory = VirtualAlloc(nullptr, kPageBytes, MEM_RESERVE | MEM_COMMIT, PAGE_EXECUTE_READWRITE);
    if (!memory) {
        return nullptr;
    }
    auto* page = new (memory) Page;
    page->isFree.fill(true);
    page->next = &pages;
    page->previous = pages.previous;
    pages.previous = pages.previous->next = page;
    return page;
}

void ReleasePage(PageLinks* page) {
    page->previous->next = page->next;
    page->next->previous = page->previous;
    VirtualFree(page, 0, MEM_RELEASE);
}

}  // namespace

TmyThunk* AllocThunk(const TimerTarget& target) {
    const std::scoped_lock lock(poolLock);
    Page* page = PageWithRoom();
    if (!page) {
        return nullptr;
    }
    const size_t slot = std::ranges::find(page->isFree, true) - page->isFree.begin();
    page->isFree[slot] = false;
    --page->freeCount;
    return new (page->Slots() + slot)
        TmyThunk(reinterpret_cast<TmyThunk::Code>(Dispatch), const_cast<TimerTarget*>(&target));
}

void FreeThunk(TmyThunk* thunk) {
    const std::scoped_lock lock(poolLock);
    auto* page = reinterpret_cast<Page*>(reinterpret_cast<uintptr_t>(thunk) & ~uintptr_t{kPageBytes - 1});
    page->isFree[thunk - page->Slots()] = true;
    if (++page->freeCount == Page::kSlotCount) {
        ReleasePage(page);
    }
}

void FreeAllThunks() {
    const std::scoped_lock lock(poolLock);
    while (pages.next != &pages) {
        ReleasePage(pages.next);
    }
}
