// The base of a form whose controls live in somebody else's panel. Its own window is never shown and serves
// for timers and messages. Unlike other components it is deleted by its owner only.
#pragma once

#include "toolkit/TmyComponent.h"

class FHiddenForm : public TmyComponent {
public:
    explicit FHiddenForm(HWND owner = nullptr)
        : TmyComponent("", WS_CLIPCHILDREN, 0, 10, 10, 444, 110, owner) {}

protected:
    void WindowDestroyed() override {}
};
