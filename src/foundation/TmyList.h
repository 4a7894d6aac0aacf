// Lists of pointers: TmyList only refers to its items, TmyTypeList owns them.
#pragma once

#include <ranges>
#include <span>

#include "foundation/TmyBuffer.h"

class TmyList : public TmyBuffer {
public:
    static constexpr uint32_t kAppend = UINT32_MAX;

    // A maxCount of 0 means no limit.
    explicit TmyList(uint32_t initialCount = 0, uint32_t maxCount = 0);

    // An index beyond the count appends. Returns the item's index, or -1 when the list is at its limit.
    int32_t Insert(void* item, uint32_t index = kAppend);

    // Returns the item; null when there is none at the index, or when the list owned and has deleted it.
    virtual void* Remove(uint32_t index);

    // Removes items from the end until at most `count` remain, and leaves room for `count`.
    void SetCount(uint32_t count);

    // Searches from the last item down. -1 when absent.
    int32_t IndexOf(const void* item) const;

    uint32_t Count() const { return GetSize() / kItemSize; }
    std::span<void*> Pointers() { return {reinterpret_cast<void**>(Data()), Count()}; }
    std::span<void* const> Pointers() const { return {reinterpret_cast<void* const*>(Data()), Count()}; }

private:
    static constexpr uint32_t kItemSize = sizeof(void*);
};

// Deletes each item that it drops, and in the end all of them, from the last to the first.
template <class T>
class TmyTypeList : public TmyList {
public:
    using TmyList::TmyList;

    ~TmyTypeList() override {
        while (Count() > 0) {
            delete Extract(Count() - 1);
        }
    }

    void* Remove(uint32_t index) override {
        delete Extract(index);
        return nullptr;
    }

    // Hands the item over to the caller. Null when there is none at the index.
    T* Extract(uint32_t index) { return static_cast<T*>(TmyList::Remove(index)); }

    // Null when there is no item at the index.
    T* Item(uint32_t index) const { return index < Count() ? static_cast<T*>(Pointers()[index]) : nullptr; }

    auto Items() const {
        return Pointers() | std::views::transform([](void* item) { return static_cast<T*>(item); });
    }
};
