#include "plugin/MainWindows.h"

#include <mutex>

#include "forms/Messages.h"
#include "plugin/FMainWnd.h"

namespace {
// The UI thread may be waiting for the very thread that sends.
constexpr UINT kCloseTimeoutMs = 5000;
}  // namespace

MainWindows mainWindows;

void MainWindows::Add(FMainWnd& window) {
    const std::scoped_lock lock(lock_);
    open_.push_back(window.Window());
    current_ = &window;
    uiThreadId_ = GetCurrentThreadId();
}

void MainWindows::Remove(FMainWnd& window) {
    const std::scoped_lock lock(lock_);
    std::erase(open_, window.Window());
    if (current_ == &window) {
        current_ = nullptr;
    }
}

void MainWindows::CloseCurrent() {
    std::unique_lock lock(lock_);
    if (const FMainWnd* closing = std::exchange(current_, nullptr)) {
        const HWND window = closing->Window();
        lock.unlock();
        SendMessageA(window, MSG_CLOSE_PLUGIN, 0, 0);
    }
}

bool MainWindows::CloseAll() {
    std::unique_lock lock(lock_);
    const std::vector<HWND> windows = open_;
    const DWORD uiThreadId = uiThreadId_;
    current_ = nullptr;
    lock.unlock();

    for (const HWND window : windows) {
        SendMessageTimeoutA(window, WM_CLOSE, 0, 0, SMTO_NORMAL, kCloseTimeoutMs, nullptr);
    }
    return uiThreadId == 0 || (uiThreadId == GetCurrentThreadId() && !FMainWnd::IsAnyAtWork());
}
