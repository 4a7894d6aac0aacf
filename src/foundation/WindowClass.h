// The window class "TmyComponent", which every window of a deliverable belongs to, and the way a new window
// is bound to its thunk.
#pragma once

#include <windows.h>

class TmyThunk;

inline constexpr char kComponentClassName[] = "TmyComponent";

// Put one on the stack around CreateWindowEx. On the new window's very first message, `window` receives its
// handle and the thunk becomes its window procedure.
class PendingWindow {
public:
    PendingWindow(HWND& window, const TmyThunk& thunk);
    PendingWindow(const PendingWindow&) = delete;
    PendingWindow& operator=(const PendingWindow&) = delete;
    ~PendingWindow();

private:
    friend LRESULT CALLBACK TmyInitialWndProc(HWND, UINT, WPARAM, LPARAM);

    HWND& window_;
    const TmyThunk& thunk_;
};

LRESULT CALLBACK TmyInitialWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// For TmyApplication.
ATOM RegisterComponentClass(HINSTANCE module, HCURSOR cursor);
bool UnregisterComponentClass(HINSTANCE module);
