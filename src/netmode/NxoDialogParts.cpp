#include "netmode/NxoDialogParts.h"

#include "forms/Messages.h"
#include "foundation/Formatters.h"
#include "netmode/Sockets.h"
#include "toolkit/TmyMsgBox.h"

namespace {

constexpr int kButtonPitch = 65;

// What a client has to be told in order to reach this computer.
std::string HostInfoText() {
    const WinsockSession winsock;
    char name[81]{};
    const hostent* host = gethostname(name, sizeof name - 1) == 0 ? gethostbyname(name) : nullptr;
    if (!host || host->h_addrtype != AF_INET) {
        return {};
    }
    std::string text = std::string("\r\n  Host name : ") + name + "\r\n  Local IP address : ";
    for (char** entry = host->h_addr_list; *entry; ++entry) {
        text += entry == host->h_addr_list ? "" : ", ";
        text += TmyStrIPv4(reinterpret_cast<const in_addr*>(*entry)->s_addr, /*lowByteFirst=*/true).CStr();
    }
    return text;
}

void OnInfoClick(HWND dialog) {
    const OwnedControl box(new TmyMsgBox(dialog, 1, "Info"));
    StyleMessageBox(box.Get());
    box->Body()->SetTextAlign(Placement::MiddleLeft);
    box->Show(HostInfoText(), /*centerOnScreen=*/false);
}

}  // namespace

Tmy_IntEdit* AddPortEdit(TmyControl* dialog, int y) {
    auto* edit = new Tmy_IntEdit(dialog, 80, y, 50, 20, DisplayMode::Decimal, kNxoDefaultPort, 0, UINT16_MAX,
                                 /*rightAligned=*/false, SpinType::None);
    edit->Palette().Assign(StyleEdits);
    return edit;
}

uint16_t TakePort(Tmy_IntEdit& edit) {
    edit.Commit();
    return static_cast<uint16_t>(edit.GetValue());
}

Tmy_Btn2* AddCommandRow(TmyComponent& dialog, HWND mainWindow, const TmyString& caption,
                        std::function<void()> onClick) {
    int x = kNxoDialogSize.cx - 270;
    const auto add = [&](const TmyString& text, std::function<void()> handler) {
        return AddButton(&dialog, text, std::exchange(x, x + kButtonPitch), kNxoDialogSize.cy - 55,
                         std::move(handler));
    };
    const HWND window = dialog.Window();
    Tmy_Btn2* own = add(caption, std::move(onClick));
    add("Info", [window] { OnInfoClick(window); });
    add("Help", [mainWindow] { PostMessageA(mainWindow, MSG_NXO_HELP, 0, 0); });
    add("Close", [window] { PostMessageA(window, WM_CLOSE, 0, 0); });
    return own;
}

void NxoViews::Create(TmyControl* dialog, int top, const TmyString& detailsCaption) {
    logButton_ = AddButton(dialog, "Event log", 10, top, [this] { ShowDetails(false); });
    detailsButton_ = AddButton(dialog, detailsCaption, 10 + kButtonPitch, top, [this] { ShowDetails(true); });

    Tmy_Panel* frame =
        AddPanel(dialog, {10, top + kButtonHeight + 5, kNxoDialogSize.cx - 15, kNxoDialogSize.cy - 65});
    log_.Create(frame);
    details_ = AddPlainPanel(frame, frame->GetClientRect());
    EnableDetails(false);
}

void NxoViews::EnableDetails(bool enable) {
    if (!enable) {
        ShowDetails(false);
    }
    detailsButton_->Enable(enable);
}

void NxoViews::ShowDetails(bool show) {
    logButton_->SetChecked(!show);
    detailsButton_->SetChecked(show);
    log_.Show(!show);
    details_->Show(show);
}
