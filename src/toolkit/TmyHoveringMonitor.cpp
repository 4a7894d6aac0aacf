/*
 * Turns a pointer that rests on a control into a single MouseHover call. Watch records the control
 * and the tick count and starts the timer; a repeated Watch of the same control leaves the delay
 * running. Timer makes the call if the control still qualifies by then.
 */
#include "toolkit/TmyHoveringMonitor.h"

#include "foundation/TmyApplication.h"

namespace {
constexpr TimerId kHoverTimer = 1;
constexpr uint32_t kHoverDelayMs = 500;
}  // namespace

TmyHoveringMonitor* TmyApplication::GetHoverMonitor() {
    if (!hoverMonitor_) {
        hoverMonitor_ = std::make_unique<TmyHoveringMonitor>(kHoverDelayMs);
    }
    return static_cast<TmyHoveringMonitor*>(hoverMonitor_.get());
}

TmyHoveringMonitor::TmyHoveringMonitor(uint32_t delayMs)
    : TmyComponent("myHoverMonitor", 0, 0, 0, 0, 0, 0, nullptr), delayMs_(delayMs) {
    TmyRegisterType(this, TypeId::HoverMonitor, "HoverMonitor");
}

void TmyHoveringMonitor::Watch(TmyControl* control) {
    if (control != watched_) {
        watched_ = control;
        sinceMs_ = GetTickCount();
        StartTimer(kHoverTimer, delayMs_);
    }
}

void TmyHoveringMonitor::Unwatch(const TmyControl* control) {
    if (control == watched_) {
        watched_ = nullptr;
        StopTimer(kHoverTimer);
    }
}

void TmyHoveringMonitor::Timer(TimerId) {
    if (!watched_) {
        return;
    }
    // Unsigned subtraction survives the tick count's wrap: from 0xFFFFFF00 to 0x100 is 512 ms. An
    // early tick only waits for the rest.
    if (const DWORD elapsedMs = GetTickCount() - sinceMs_; elapsedMs < delayMs_) {
        StartTimer(kHoverTimer, delayMs_ - elapsedMs);
        return;
    }
    TmyControl* control = watched_;
    // Cleared before the call, so a Watch made from within MouseHover is kept.
    Unwatch(control);
    if (control->IsVisible() && control->IsEnabled() && control->IsUnderCursor()) {
        control->MouseHover();
    }
}
