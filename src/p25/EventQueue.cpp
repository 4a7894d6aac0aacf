/*
 * A ring of fixed size that hands events on in the order of arrival; a slot's text stays in place
 * until the slot is used again.
 */
#include "p25/EventQueue.h"

#include <algorithm>

void EventQueue::Push(EventCode code, std::string_view text) {
    if (count_ == kCapacity) {
        return;
    }
    // The first free slot, wrapped round the end: with oldest_ 98 and count_ 5 it is slot 3.
    EventItem& item = ring_[(oldest_ + count_) % kCapacity];
    item.code = code;
    item.text = text;
    ++count_;
}

bool EventQueue::Pop(EventRecord& record) {
    if (IsEmpty()) {
        return false;
    }
    const EventItem& item = ring_[oldest_];
    oldest_ = (oldest_ + 1) % kCapacity;
    --count_;

    record.code = item.code;
    // Only a text that leaves room for a closing zero is copied. Otherwise the record's text and
    // length stay as the caller passed them.
    if (!item.text.empty() && item.text.size() < EventRecord::kTextCapacity) {
        std::ranges::fill(record.text, '\0');
        std::ranges::copy(item.text, record.text);
        record.length = static_cast<int32_t>(item.text.size());
    }
    return true;
}
