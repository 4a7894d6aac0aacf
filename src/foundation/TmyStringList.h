// A list of strings that reports its changes.
#pragma once

#include "foundation/TmyEvent.h"
#include "foundation/TmyList.h"
#include "foundation/TmyString.h"

class TmyStringList : public TmyTypeList<TmyString> {
public:
    // A maxCount of 0 means no limit.
    explicit TmyStringList(uint32_t initialCount = 0, uint32_t maxCount = 0);

    // A list at its limit stays as it is.
    void Add(const TmyString& text, uint32_t index = kAppend);
    void* Remove(uint32_t index) override;

    // The empty string when there is none at the index. Item(index) gives one that may be changed.
    const TmyString& Get(uint32_t index) const;

    // After every Add, and after every Remove that removed something. Not while the list is destroyed.
    TmyEvent<void(TmyStringList* sender)> OnChange;
};
