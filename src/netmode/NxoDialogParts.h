// What the client's and the server's dialog have in common. The controls belong to the dialog.
#pragma once

#include "forms/FormLook.h"
#include "netmode/NxoEventLog.h"
#include "toolkit/IntEdit.h"

// With the frame.
inline constexpr SIZE kNxoDialogSize{340, 400};
inline constexpr DWORD kNxoDialogStyle = WS_SYSMENU | WS_CLIPCHILDREN;
inline constexpr uint16_t kNxoDefaultPort = 2260;

// Makes work for the UI queue, which may well outlast the dialog. Any thread.
template <class Dialog, std::invocable<Dialog&> Action>
UiQueue::Work IfAlive(const ControlRef<Dialog>& dialog, Action action) {
    return [dialog, action = std::move(action)] {
        if (dialog) {
            std::invoke(action, *dialog);
        }
    };
}

Tmy_IntEdit* AddPortEdit(TmyControl* dialog, int y);
// What has been typed counts, even if the edit still has the focus.
uint16_t TakePort(Tmy_IntEdit& edit);

// The bottom row: the dialog's own button, which is returned, and "Info", "Help" and "Close".
Tmy_Btn2* AddCommandRow(TmyComponent& dialog, HWND mainWindow, const TmyString& caption,
                        std::function<void()> onClick);

// The middle of the dialog shows either the event log or the details of the connection, as two buttons
// choose.
class NxoViews {
public:
    void Create(TmyControl* dialog, int top, const TmyString& detailsCaption);

    NxoEventLog& Log() { return log_; }
    // For the dialog to fill.
    Tmy_Panel* Details() const { return details_; }
    // They can be chosen only while there is a connection.
    void EnableDetails(bool enable);

private:
    void ShowDetails(bool show);

    Tmy_Btn2* logButton_ = nullptr;
    Tmy_Btn2* detailsButton_ = nullptr;
    NxoEventLog log_;
    Tmy_Panel* details_ = nullptr;
};
