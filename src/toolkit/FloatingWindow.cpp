#include "toolkit/FloatingWindow.h"

namespace {

constexpr uint32_t kCloseCheckMs = 50;

}  // namespace

FloatingWindow::FloatingWindow(TmyControl* owner, DWORD extendedStyle, int x, int y, int width, int height)
    : TmyComponent("", WS_POPUP, extendedStyle | WS_EX_TOOLWINDOW | WS_EX_TOPMOST, x, y, width, height,
                   nullptr),
      owner_(owner) {
    Palette().Assign(owner->Palette());
    TmyComponent::SetFont(owner->GetFont());
}

void FloatingWindow::Close() {
    PostMessageA(Window(), WM_CLOSE, 0, 0);
}

void FloatingWindow::ForwardMouse(const MouseInput& input) {
    MouseInput own = input;
    if (owner_) {
        own.x += owner_->GetScreenPos().x - GetLeft();
        own.y += owner_->GetScreenPos().y - GetTop();
    }
    MouseEvent(own);
}

void FloatingWindow::Open() {
    const ControlRef self(this);
    // First, because the focus may raise the owner's window.
    if (owner_) {
        owner_->SetFocus();
    }
    if (self) {
        Show(true);
    }
    if (self) {
        SetState(ControlState::FocusPath, true);
        StartTimer(kCloseCheckTimer, kCloseCheckMs);
        SetCapture(Window());
    }
}

bool FloatingWindow::CloseIfOutside(int x, int y) {
    if (Contains(Area(), x, y)) {
        return false;
    }
    Close();
    ReleaseCapture();
    return true;
}

void FloatingWindow::RestartCloseCountdown(bool touched) {
    closeCountdown_ = kCloseChecks;
    untouched_ = untouched_ && !touched;
}

void FloatingWindow::CountDownToClose() {
    if (--closeCountdown_ == 0) {
        Close();
    }
}
