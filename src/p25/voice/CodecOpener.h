// Opens the codec link on a thread of its own, because an open can take seconds: it may start the codec
// manager and wait for its answer. Meanwhile the host's audio goes on under the engine lock, which the open
// never holds.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "codec/CodecLink.h"

class CodecOpener {
public:
    // `opened` gets the result of each open, on the opener's thread, with no lock of this object held. While
    // a request waits, that result is already stale: an owner that requests under a lock of its own can ask
    // IsRequestWaiting under that lock and know.
    CodecOpener(CodecLink& link, std::function<void(bool)> opened);
    CodecOpener(const CodecOpener&) = delete;
    CodecOpener& operator=(const CodecOpener&) = delete;
    // Waits for an open under way, which the link cannot cut short.
    ~CodecOpener();

    // Returns at once. Requests made while one waits are one request, with the last `managerOnly`.
    void Request(bool managerOnly);
    // Returns when every open requested so far has ended and reported.
    void WaitForAll();
    // A request that no open has begun yet.
    bool IsRequestWaiting();

private:
    void Run();
    bool Open(bool managerOnly) noexcept;

    CodecLink& link_;
    const std::function<void(bool)> opened_;

    std::mutex lock_;
    std::condition_variable changed_;
    std::optional<bool> waiting_;  // managerOnly of the request not yet begun
    uint64_t requested_ = 0;
    uint64_t finished_ = 0;  // requests that ended, counted as requested_ counts them
    bool stopping_ =
        false;  // under the lock, so that the thread cannot miss it between its look and its wait

    std::thread thread_;  // last, so that it starts after the members that it uses
};
