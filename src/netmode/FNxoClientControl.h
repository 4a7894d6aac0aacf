// The dialog "NXO Client", from which this plug-in connects to a server. Closing it only hides it.
#pragma once

#include "forms/Messages.h"
#include "netmode/FNxoClient.h"
#include "netmode/NxoDialogParts.h"
#include "netmode/NxoStatsView.h"

class FNxoClientControl final : public TmyComponent, private INxoClientObserver {
public:
    // It is the client's dialog for as long as it lives. The queue and the settings key are the main
    // window's.
    FNxoClientControl(FNxoClient& client, HWND mainWindow, UiQueue& queue, const TmyString& settingsKey);
    ~FNxoClientControl() override;

    void LoadSettings();
    void SaveSettings();

private:
    // Any thread.
    void AppendLog(const std::string& text) override;
    void OnConnected() override;
    void OnDisconnected() override;

    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Timer(TimerId id) override;

    void CreateControls();
    void OnConnectClick();
    void OnCloseClick();
    void Connect();
    void Disconnect();
    void ShowConnected();
    void ShowDisconnected();
    void OfferConnect(bool offer);
    void Tell(NxoClientNotice notice) const;

    FNxoClient& client_;
    const HWND mainWindow_;
    UiQueue& queue_;
    const TmyString settingsKey_;
    const ControlRef<FNxoClientControl> self_{this};  // made here, for the worker to copy
    bool running_ = false;                            // from Connect until the client's last word

    Tmy_Edit* addressEdit_ = nullptr;
    Tmy_IntEdit* portEdit_ = nullptr;
    NxoViews views_;
    NxoStatsView stats_;
    Tmy_Btn2* connectButton_ = nullptr;
};
