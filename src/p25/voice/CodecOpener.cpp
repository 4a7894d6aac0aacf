#include "p25/voice/CodecOpener.h"

#include <utility>

CodecOpener::CodecOpener(CodecLink& link, std::function<void(bool)> opened)
    : link_(link), opened_(std::move(opened)), thread_([this](const std::stop_token& stop) { Run(stop); }) {}

CodecOpener::~CodecOpener() {
    thread_.request_stop();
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
    changed_.wait(guard, [&] { return finished_ >= mine; });
}

void CodecOpener::Run(const std::stop_token& stop) {
    std::unique_lock guard(lock_);
    while (changed_.wait(guard, stop, [&] { return waiting_.has_value(); })) {
        const bool managerOnly = *std::exchange(waiting_, std::nullopt);
        const uint64_t covered = requested_;
        guard.unlock();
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
