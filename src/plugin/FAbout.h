// The About box: the plug-in's name, and the version from its own resource.
#pragma once

#include "toolkit/TmyComponent.h"

class FAbout : public TmyComponent {
public:
    // Hidden until the owner runs it.
    explicit FAbout(TmyComponent& owner);

protected:
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // "Version 1.03" for 1.0.3.
    static TmyString ReadVersion();
    void CreateControls();

    UniqueFont nameFont_;
    UniqueFont versionFont_;
};
