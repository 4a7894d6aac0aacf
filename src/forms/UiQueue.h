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

    // The window answers MSG_RUN_QUEUE with Drain.
    explicit UiQueue(HWND window) : window_(window) {}

    // Any thread. The work may use whatever lives as long as the window.
    void Post(Work work);

    // Does what had been posted when the call began. Work may itself run a message loop.
    void Drain();
    // Drops what waits and what comes later. The window calls it before it takes itself apart.
    void Close();

private:
    Work TakeOldest();

    SlimLock lock_;
    HWND window_;  // null once closed
    std::deque<Work> waiting_;
    bool announced_ = false;  // an MSG_RUN_QUEUE is on its way
};
