// The message loops that run inside this module's code, each with its callers waiting on the stack. They all
// have to unwind before the main window may go and the module be unloaded:
//
//     case WM_CLOSE:
//         if (ModalLoop::EndAllThenPost(Window(), WM_CLOSE)) {
//             return 0;
//         }
//
// UI thread only.
#pragma once

#include <windows.h>

// The result of a loop that no button ended: the dialog or its owner was closed, or the program is quitting.
inline constexpr int kModalClosed = -1;

class ModalLoop {
public:
    // TmyComponent::ShowModal makes one. So may code that opens one of the system's dialogs, for as long as
    // that is open; `owner` is then the dialog's owner.
    explicit ModalLoop(HWND owner);
    ModalLoop(const ModalLoop&) = delete;
    ModalLoop& operator=(const ModalLoop&) = delete;
    ~ModalLoop();

    // Serves every window of the thread until End is called, and returns that result. WM_QUIT ends it too,
    // and so does a posted WM_CLOSE for a window behind the dialog; both are posted again for the loop
    // outside.
    int Run(HWND dialog);
    // A result of 0 ends nothing.
    void End(int result);
    bool HasEnded() const { return result_ != 0; }

    static bool IsAnyRunning();

    // Ends every loop with kModalClosed, also those that start before the outermost has returned, and then
    // posts the message. False, with nothing posted, when no loop is running.
    static bool EndAllThenPost(HWND window, UINT message);

private:
    bool IsBehind(HWND window, HWND dialog) const;
    void CancelSystemDialogs() const;

    HWND owner_;
    ModalLoop* outer_;
    int result_ = 0;
    // Only in the outermost loop.
    HWND waitingWindow_ = nullptr;
    UINT waitingMessage_ = WM_NULL;
};
