// What the pop-up list and the digit roller have in common: a borderless window that holds the mouse while
// its owner keeps the keyboard focus and hands its keys on.
//
// Closing deletes it. The owner holds it in an OwnedControl, so that it cannot outlive the owner.
#pragma once

#include "toolkit/TmyComponent.h"

class FloatingWindow : public TmyComponent {
public:
    // Takes effect after a trip through the message queue.
    virtual void Close();

    // For what the owner receives while the pop-up is open; `input` is in the owner's coordinates.
    void ForwardMouse(const MouseInput& input);

    // The focus stays with the owner.
    bool SetFocus() override { return false; }

protected:
    static constexpr TimerId kCloseCheckTimer = 1;
    static constexpr TimerId kMotionTimer = 2;

    // In screen coordinates. It shares the owner's palette and font.
    FloatingWindow(TmyControl* owner, DWORD extendedStyle, int x, int y, int width, int height);

    // Paint covers everything.
    bool EraseBackground(HDC /*dc*/) override { return true; }
    void DoubleClick(int /*x*/, int /*y*/) override { Close(); }

    TmyControl* Owner() const { return owner_.Get(); }
    // Shows the window, takes the mouse and starts the close check. It may be gone afterwards.
    void Open();
    // For a left press: one outside the window closes it.
    bool CloseIfOutside(int x, int y);

    // For every mouse move. `touched` is whether the user has begun to work with the pop-up.
    void RestartCloseCountdown(bool touched);
    // For every close check that finds the pop-up abandoned.
    void CountDownToClose();
    bool IsUntouched() const { return untouched_; }
    int CloseCountdown() const { return closeCountdown_; }

private:
    static constexpr int kCloseChecks = 15;

    ControlRef<> owner_;
    bool untouched_ = true;
    int closeCountdown_ = kCloseChecks;
};
