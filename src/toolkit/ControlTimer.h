// One of a control's timers, as a member of that control:
//
//     ControlTimer blink_{*this};
//     void Timer(TimerId id) override { if (blink_.Is(id)) ... }
#pragma once

#include "toolkit/TmyControl.h"

class ControlTimer {
public:
    explicit ControlTimer(TmyControl& control) : control_(control) {}
    ControlTimer(const ControlTimer&) = delete;
    ControlTimer& operator=(const ControlTimer&) = delete;
    ~ControlTimer() { Stop(); }

    // Starts over when it is running.
    void Start(uint32_t periodMs) {
        Stop();
        id_ = control_.StartTimer(periodMs);
    }
    void Stop() { control_.StopTimer(std::exchange(id_, kNoTimer)); }

    bool IsRunning() const { return id_ != kNoTimer; }
    bool Is(TimerId id) const { return IsRunning() && id == id_; }

private:
    TmyControl& control_;
    TimerId id_ = kNoTimer;
};
