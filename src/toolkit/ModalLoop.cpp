#include "toolkit/ModalLoop.h"

#include <utility>

namespace {

constinit ModalLoop* innermost = nullptr;

// A loop may be ended by a sent message, after which GetMessage would go on waiting.
void WakeLoop() {
    PostMessageA(nullptr, WM_NULL, 0, 0);
}

// `start` itself counts.
bool IsParentOrOwnerOf(HWND window, HWND start) {
    for (HWND link = start; link; link = GetParent(link) ? GetParent(link) : GetWindow(link, GW_OWNER)) {
        if (link == window) {
            return true;
        }
    }
    return false;
}

BOOL CALLBACK CancelIfOwnedDialog(HWND window, LPARAM owner) {
    constexpr ULONG_PTR kDialogClassAtom = 0x8002;
    if (GetClassLongPtrA(window, GCW_ATOM) == kDialogClassAtom &&
        IsParentOrOwnerOf(reinterpret_cast<HWND>(owner), window)) {
        // A dialog without a Cancel button ignores WM_CLOSE.
        if (GetDlgItem(window, IDCANCEL)) {
            PostMessageA(window, WM_CLOSE, 0, 0);
        } else {
            EndDialog(window, IDCANCEL);
        }
    }
    return TRUE;
}

}  // namespace

ModalLoop::ModalLoop(HWND owner) : owner_(owner), outer_(std::exchange(innermost, this)) {
    for (const ModalLoop* loop = outer_; loop; loop = loop->outer_) {
        if (loop->waitingWindow_) {
            result_ = kModalClosed;
        }
    }
}

ModalLoop::~ModalLoop() {
    innermost = outer_;
    if (waitingWindow_) {
        PostMessageA(waitingWindow_, waitingMessage_, 0, 0);
    } else if (outer_ && outer_->HasEnded()) {
        WakeLoop();
    }
}

int ModalLoop::Run(HWND dialog) {
    while (!HasEnded()) {
        MSG message{};
        if (GetMessageA(&message, nullptr, 0, 0) <= 0) {
            PostQuitMessage(static_cast<int>(message.wParam));
            result_ = kModalClosed;
        } else if (message.message == WM_CLOSE && IsBehind(message.hwnd, dialog)) {
            PostMessageA(message.hwnd, WM_CLOSE, 0, 0);
            result_ = kModalClosed;
        } else {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
    return result_;
}

bool ModalLoop::IsBehind(HWND window, HWND dialog) const {
    return window != dialog && (IsParentOrOwnerOf(window, dialog) || IsParentOrOwnerOf(window, owner_));
}

void ModalLoop::End(int result) {
    if (result != 0) {
        result_ = result;
        WakeLoop();
    }
}

bool ModalLoop::IsAnyRunning() {
    return innermost != nullptr;
}

bool ModalLoop::EndAllThenPost(HWND window, UINT message) {
    for (ModalLoop* loop = innermost; loop; loop = loop->outer_) {
        loop->End(kModalClosed);
        loop->CancelSystemDialogs();
        if (!loop->outer_) {
            loop->waitingWindow_ = window;
            loop->waitingMessage_ = message;
        }
    }
    return IsAnyRunning();
}

void ModalLoop::CancelSystemDialogs() const {
    if (owner_) {
        EnumThreadWindows(GetCurrentThreadId(), CancelIfOwnedDialog, reinterpret_cast<LPARAM>(owner_));
    }
}
