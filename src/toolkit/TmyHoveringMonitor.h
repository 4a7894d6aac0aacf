// Tells a control that the pointer has been over it for a moment. The application has one, which is a window
// only for the sake of its timer.
#pragma once

#include "toolkit/TmyComponent.h"

class TmyHoveringMonitor : public TmyComponent {
public:
    explicit TmyHoveringMonitor(uint32_t delayMs);

    // Calls the control's MouseHover once, after the delay, if the pointer is still over it.
    void Watch(TmyControl* control);
    void Unwatch(const TmyControl* control);

protected:
    void Timer(TimerId id) override;
    // The application owns this object.
    void WindowDestroyed() override {}

private:
    uint32_t delayMs_;
    TmyControl* watched_ = nullptr;  // a control unwatches itself as it goes
    DWORD sinceMs_ = 0;
};
