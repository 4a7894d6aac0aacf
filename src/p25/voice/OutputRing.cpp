/*
 * Keeps the unread samples between read_ and write_. Reserve makes room behind them, the caller
 * fills it and commits what it wrote, and Take advances read_.
 */
#include "p25/voice/OutputRing.h"

#include <algorithm>

void OutputRing::SetCapacity(size_t capacity) {
    Clear();
    samples_.resize(capacity);
}

float* OutputRing::Reserve(size_t count) {
    if (Size() == 0 || Size() + count >= samples_.size()) {
        Clear();
    } else if (write_ + count >= samples_.size()) {
        // Here read_ is above 0, because the unread samples and `count` would fit from the front.
        // The copy therefore moves backwards, and overlap does no harm.
        std::copy(samples_.data() + read_, samples_.data() + write_, samples_.data());
        write_ -= read_;
        read_ = 0;
    }
    return samples_.data() + write_;
}

std::span<const float> OutputRing::Take(size_t count) {
    const std::span<const float> taken(samples_.data() + read_, std::min(count, Size()));
    read_ += taken.size();
    return taken;
}
