#include "forms/UiQueue.h"

#include <mutex>

#include "forms/Messages.h"

void UiQueue::Post(Work work) {
    const std::scoped_lock lock(lock_);
    if (window_) {
        waiting_.push_back(std::move(work));
        announced_ = announced_ || PostMessageA(window_, MSG_RUN_QUEUE, 0, 0);
    }
}

void UiQueue::Drain() {
    size_t count;
    {
        const std::scoped_lock lock(lock_);
        announced_ = false;
        count = waiting_.size();
    }
    for (; count > 0; --count) {
        if (const Work work = TakeOldest()) {
            work();
        }
    }
}

void UiQueue::Close() {
    std::deque<Work> dropped;  // destroyed outside the lock
    const std::scoped_lock lock(lock_);
    window_ = nullptr;
    dropped.swap(waiting_);
}

UiQueue::Work UiQueue::TakeOldest() {
    const std::scoped_lock lock(lock_);
    Work work;
    if (!waiting_.empty()) {
        work = std::move(waiting_.front());
        waiting_.pop_front();
    }
    return work;
}
