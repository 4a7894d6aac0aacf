#include "foundation/TmyStringList.h"

#include <memory>

namespace {
const TmyString kNoString;
}

TmyStringList::TmyStringList(uint32_t initialCount, uint32_t maxCount) : TmyTypeList(initialCount, maxCount) {
    TmyRegisterType(this, TypeId::StringList, "StringList");
}

void TmyStringList::Add(const TmyString& text, uint32_t index) {
    auto item = std::make_unique<TmyString>(text);
    if (Insert(item.get(), index) >= 0) {
        item.release();
    }
    OnChange(this);
}

void* TmyStringList::Remove(uint32_t index) {
    if (index < Count()) {
        TmyTypeList::Remove(index);
        OnChange(this);
    }
    return nullptr;
}

const TmyString& TmyStringList::Get(uint32_t index) const {
    const TmyString* item = Item(index);
    return item ? *item : kNoString;
}
