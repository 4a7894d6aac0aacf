#include "foundation/TmySet.h"

#include <algorithm>
#include <bit>

TmySet::TmySet(uint32_t low, uint32_t high) : low_(low), high_(std::max(low, high)) {
    if (high_ - low_ > kMaxWidth) {
        throw 0;
    }
    TmyRegisterType(this, TypeId::Set, "Set");
    if (const uint32_t wordCount = (high_ - low_) / kWordBits + 1; wordCount > 1) {
        heapWords_ = std::make_unique<uint32_t[]>(wordCount);
        words_ = {heapWords_.get(), wordCount};
    }
}

void TmySet::Include(uint32_t value) {
    if (InRange(value)) {
        WordOf(value) |= BitOf(value);
    }
}

void TmySet::Exclude(uint32_t value) {
    if (InRange(value)) {
        WordOf(value) &= ~BitOf(value);
    }
}

bool TmySet::Contains(uint32_t value) const {
    return InRange(value) && (WordOf(value) & BitOf(value)) != 0;
}

bool TmySet::IsEmpty() const {
    return std::ranges::all_of(words_, [](uint32_t word) { return word == 0; });
}

int32_t TmySet::FirstThat(bool isMember) const {
    for (uint32_t i = 0; i < words_.size(); ++i) {
        if (const uint32_t word = isMember ? words_[i] : ~words_[i]; word != 0) {
            const uint32_t offset = i * kWordBits + std::countr_zero(word);
            return offset <= high_ - low_ ? static_cast<int32_t>(low_ + offset) : kNone;
        }
    }
    return kNone;
}
