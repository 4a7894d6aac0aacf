// The dialog "NXO Server", from which this plug-in is served to a client. There is one for each spell of
// server mode, and its sink deletes it when it ends.
#pragma once

#include "forms/FModalDlg.h"
#include "forms/Messages.h"
#include "netmode/FNxoServer.h"
#include "netmode/NxoDialogParts.h"
#include "netmode/NxoStatsView.h"

class Tmy_ComboBox;
class WgtCheckBox;

class FNxoServerControl final : public FModalDlg, private INxoServerObserver {
public:
    // It is the server's dialog for as long as it lives. The queue and the settings key are the main
    // window's.
    FNxoServerControl(FNxoServer& server, HWND mainWindow, UiQueue& queue, const TmyString& settingsKey);
    ~FNxoServerControl() override;

    // Presses "Activate". The dialog stays out of sight for as long as the main window does.
    void AutoStart();

private:
    struct Client {
        std::string entry;  // in the selector
        uint16_t id;
    };

    // Any thread.
    void AppendLog(const std::string& text) override;
    void AddClient(const std::string& address, uint16_t id) override;
    void RemoveClient(uint16_t id) override;
    void PostClient(std::optional<Client> client);

    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Timer(TimerId id) override;

    void CreateControls();
    void CreateClientsView(Tmy_Panel* panel);
    void LoadSettings();
    void SaveSettings();
    void OnActivateClick();
    void OnDisconnectClick();
    void FollowMainWindow();

    void OnLogLine(const NxoLogLine& line);
    void ShowActive(bool active);
    void ShowClient(std::optional<Client> client);
    void UpdateStats();
    void Tell(NxoServerNotice notice);

    FNxoServer& server_;
    const HWND mainWindow_;
    UiQueue& queue_;
    const TmyString settingsKey_;
    const ControlRef<FNxoServerControl> self_{this};  // made here, for the worker to copy
    bool running_ = false;                            // from Activate until the server's last word
    std::optional<Client> client_;                    // the server takes one at a time
    NxoServerNotice lastNotice_ = NxoServerNotice::ClientLeft;

    Tmy_IntEdit* portEdit_ = nullptr;
    WgtCheckBox* autoStartBox_ = nullptr;  // only where the host allows it
    NxoViews views_;
    Tmy_ComboBox* selector_ = nullptr;
    NxoStatsView stats_;
    Tmy_Btn2* activateButton_ = nullptr;
};
