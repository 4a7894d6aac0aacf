#include "foundation/TmyList.h"

#include <algorithm>

TmyList::TmyList(uint32_t initialCount, uint32_t maxCount)
    : TmyBuffer(initialCount * kItemSize, maxCount * kItemSize) {
    TmyRegisterType(this, TypeId::List, "List");
}

int32_t TmyList::Insert(void* item, uint32_t index) {
    const uint32_t size = GetSize() + kItemSize;
    index = std::min(index, Count());
    if (SetSize(size) != size) {
        return -1;
    }
    const auto tail = Pointers().subspan(index);
    std::shift_right(tail.begin(), tail.end(), 1);
    tail.front() = item;
    return static_cast<int32_t>(index);
}

void* TmyList::Remove(uint32_t index) {
    if (index >= Count()) {
        return nullptr;
    }
    void* item = Pointers()[index];
    Delete(index * kItemSize, kItemSize);
    return item;
}

void TmyList::SetCount(uint32_t count) {
    while (Count() > count) {
        Remove(Count() - 1);
    }
    SetCapacity(count * kItemSize);
}

int32_t TmyList::IndexOf(const void* item) const {
    auto index = static_cast<int32_t>(Count()) - 1;
    while (index >= 0 && Pointers()[index] != item) {
        --index;
    }
    return index;
}
