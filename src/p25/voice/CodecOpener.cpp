/*
 * Runs opens one after another on a worker thread. Request leaves its argument in a single slot
 * and counts itself; Run empties the slot, opens without the lock, reports, and then publishes how
 * many requests are done. One condition variable serves both the worker and those in WaitForAll,
 * hence notify_all.
 */
#include "p25/voice/CodecOpener.h"

#include <utility>

CodecOpener::CodecOpener(CodecLink& link, std::function<void(bool)> opened)
    : link_(link), opened_(std::move(opened)), thread_([this] { Run(); }) {}

CodecOpener::~CodecOpener() {
    {
        const std::lock_guard guard(lock_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void CodecOpener::Request(bool managerOnly) {
    {
        const std::lock_guard guard(lock_);
        waiting_ = managerOnly;
        ++requested_;
    }
    changed_.notify_all();
}

void CodecOpener::WaitForAll() {
    std::unique_lock guard(lock_);
    const uint64_t mine = requested_;
    // Must not be called from `opened_`: finished_ rises only after that returns.
    changed_.wait(guard, [&] { return finished_ >= mine; });
}

bool CodecOpener::IsRequestWaiting() {
    const std::lock_guard guard(lock_);
    return waiting_.has_value();
}

void CodecOpener::Run() {
    std::unique_lock guard(lock_);
    for (;;) {
        changed_.wait(guard, [&] { return stopping_ || waiting_.has_value(); });
        // Checked before the waiting request, which is dropped unopened at shutdown.
        if (stopping_) {
            return;
        }
        const bool managerOnly = *std::exchange(waiting_, std::nullopt);
        // Taken before unlocking: if requests 1 and 2 were merged and 3 arrives during the open,
        // finished_ becomes 2 and a waiter for 3 waits on.
        const uint64_t covered = requested_;
        guard.unlock();
        // The callback must not throw, since an exception that leaves the thread ends the process.
        opened_(Open(managerOnly));
        guard.lock();
        finished_ = covered;
        changed_.notify_all();
    }
}

// An open that runs out of memory has failed.
bool CodecOpener::Open(bool managerOnly) noexcept {
    try {
        return link_.Open(managerOnly);
    } catch (const std::exception&) {
        return false;
    }
}
