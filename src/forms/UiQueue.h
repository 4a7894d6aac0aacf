// The way from any thread to the controls: work that the UI thread does later, in the order of posting.
// Posting never waits for the UI thread.
#pragma once

#include <windows.h>

#include <deque>
#include <functional>

#include "foundation/SlimLock.h"

class UiQueue {
public:
    using Work = std::function<void()>;

    // Work that comes at a stranger's pace. Each such constant is a kind of its own.
    struct Kind {
        size_t maxWaiting;
    };

    // The window answers MSG_RUN_QUEUE with Drain.
    explicit UiQueue(HWND window) : window_(window) {}

    // Any thread. The work may use whatever lives as long as the window.
    // Too much work of one kind pushes out the oldest of that kind.
    void Post(Work work, const Kind* kind = nullptr);

    // Does what had been posted when the call began. Work may itself run a message loop.
    void Drain();
    // Drops what waits and what comes later. The window calls it before it takes itself apart.
    void Close();

private:
    struct Entry {
        Work work;
        const Kind* kind;
    };

    void MakeRoomFor(const Kind& kind);
    bool LookAgainSoon() const;
    Work TakeOldest();

    SlimLock lock_;
    HWND window_;  // null once closed
    std::deque<Entry> waiting_;
    bool announced_ = false;  // an MSG_RUN_QUEUE is on its way
};
