// The two help files, shown by the system's HTML Help.
#pragma once

#include "toolkit/TmyControl.h"

enum class HelpFile { Main, Networking };

class HelpViewer {
public:
    HelpViewer() = default;
    HelpViewer(const HelpViewer&) = delete;
    HelpViewer& operator=(const HelpViewer&) = delete;
    // Closes the help windows.
    ~HelpViewer();

    // What goes wrong is told in a message box over `owner`.
    void Show(HelpFile file, TmyControl& owner);

private:
    using HtmlHelpFunction = HWND(WINAPI*)(HWND caller, const char* file, UINT command, DWORD_PTR data);

    // Never unloaded, because its threads outlast the closing of its windows.
    HMODULE library_ = nullptr;
    HtmlHelpFunction htmlHelp_ = nullptr;  // set once it is initialised
    DWORD_PTR cookie_ = 0;
};
