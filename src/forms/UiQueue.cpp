#include "forms/UiQueue.h"

#include <algorithm>
#include <mutex>
#include <utility>

#include "forms/Messages.h"

namespace {

// Apart from the window's own timers.
constexpr UINT_PTR kLookAgainTimer = MSG_RUN_QUEUE;

void CALLBACK OnLookAgain(HWND window, UINT, UINT_PTR timer, DWORD) {
    if (PostMessageA(window, MSG_RUN_QUEUE, 0, 0)) {
        KillTimer(window, timer);
    }
}

}  // namespace

void UiQueue::Post(Work work, const Kind* kind) {
    const std::scoped_lock lock(lock_);
    if (window_) {
        if (kind) {
            MakeRoomFor(*kind);
        }
        waiting_.push_back({std::move(work), kind});
        announced_ = announced_ || PostMessageA(window_, MSG_RUN_QUEUE, 0, 0);
    }
}

void UiQueue::MakeRoomFor(const Kind& kind) {
    if (std::cmp_greater_equal(std::ranges::count(waiting_, &kind, &Entry::kind), kind.maxWaiting)) {
        waiting_.erase(std::ranges::find(waiting_, &kind, &Entry::kind));
    }
}

void UiQueue::Drain() {
    size_t count;
    {
        const std::scoped_lock lock(lock_);
        count = waiting_.size();
        announced_ = count > 0 && LookAgainSoon();
    }
    for (; count > 0; --count) {
        if (const Work work = TakeOldest()) {
            work();
        }
    }
}

// By a timer, which takes its turn after input and painting. Posted messages come before both, so a steady
// stream of work would freeze the window.
bool UiQueue::LookAgainSoon() const {
    return SetTimer(window_, kLookAgainTimer, USER_TIMER_MINIMUM, OnLookAgain) != 0;
}

void UiQueue::Close() {
    std::deque<Entry> dropped;  // destroyed outside the lock
    const std::scoped_lock lock(lock_);
    window_ = nullptr;
    dropped.swap(waiting_);
}

UiQueue::Work UiQueue::TakeOldest() {
    const std::scoped_lock lock(lock_);
    Work work;
    if (!waiting_.empty()) {
        work = std::move(waiting_.front().work);
        waiting_.pop_front();
    }
    return work;
}
