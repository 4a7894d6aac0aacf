#include "forms/FModalDlg.h"

FModalDlg::~FModalDlg() {
    if (open_) {
        ReleaseOwner();
    }
}

void FModalDlg::ShowModal(IFModalDlg* sink, HWND owner) {
    if (std::exchange(open_, true)) {
        return;
    }
    sink_ = sink;
    owner_ = owner || !GetParent() ? owner : GetParent()->Window();
    ownerWasEnabled_ = owner_ && !EnableWindow(owner_, FALSE);
    SetParentDisabled(false);
    Show(true);
}

void FModalDlg::EndModal(int result) {
    if (!std::exchange(open_, false)) {
        return;
    }
    ReleaseOwner();
    Show(false);
    if (sink_) {
        sink_->OnModalEnd(0, result);
    }
}

void FModalDlg::ReleaseOwner() {
    if (owner_) {
        EnableWindow(owner_, ownerWasEnabled_);
        SetForegroundWindow(owner_);
    }
}

LRESULT FModalDlg::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
    const ControlRef self(this);
    if (message == WM_CLOSE) {
        EndModal();
    }
    return self ? TmyComponent::WndProc(message, wParam, lParam) : 0;
}
