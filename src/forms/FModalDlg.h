// A dialog that disables its owner but runs no message loop of its own: the host's loop serves it, and a sink
// hears of its end.
#pragma once

#include "toolkit/TmyComponent.h"

class IFModalDlg {
public:
    // May delete the dialog.
    virtual void OnModalEnd(int id, int result) = 0;

protected:
    ~IFModalDlg() = default;
};

class FModalDlg : public TmyComponent {
public:
    using TmyComponent::TmyComponent;
    // Gives an open dialog's owner back, and tells no sink.
    ~FModalDlg() override;

    // Returns at once. Without an owner, the parent's window is taken.
    void ShowModal(IFModalDlg* sink, HWND owner);
    // Does nothing unless it is open.
    void EndModal(int result = 0);
    bool IsOpen() const { return open_; }

protected:
    // The close box ends the dialog, and then destroys it.
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void ReleaseOwner();

    HWND owner_ = nullptr;
    bool ownerWasEnabled_ = true;
    IFModalDlg* sink_ = nullptr;
    bool open_ = false;
};
