// The module's main windows, as the entry points see them. There is one, unless the host starts the plug-in
// again while it is open; notifications then go to the newer.
#pragma once

#include <windows.h>

#include <shared_mutex>
#include <vector>

#include "foundation/SlimLock.h"

class FMainWnd;

class MainWindows {
public:
    // On the window's thread, once it is complete.
    void Add(FMainWnd& window);
    // Waits for the notifications that are inside the window. No more will reach it.
    void Remove(FMainWnd& window);

    // Any thread. The window lives until `notify` returns, so that must not wait for the UI thread.
    template <class Notify>
    void WithCurrent(Notify notify) {
        const std::shared_lock lock(lock_);
        if (current_) {
            notify(*current_);
        }
    }

    // Any thread. Cuts the current window off from notifications, and tells it to close.
    void CloseCurrent();

    // Any thread, for a host that is about to unload the module. Closes what is still open. False when some
    // of the module's code may yet run: a window has had to put off its end, or the caller is not its thread.
    bool CloseAll();

private:
    SlimLock lock_;
    FMainWnd* current_ = nullptr;
    std::vector<HWND> open_;
    DWORD uiThreadId_ = 0;
};

extern MainWindows mainWindows;
