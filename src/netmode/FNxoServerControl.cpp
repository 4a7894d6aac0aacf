#include "netmode/FNxoServerControl.h"

#include "forms/HostVariant.h"
#include "forms/Settings.h"
#include "forms/WgtCheckBox.h"
#include "toolkit/Tmy_ComboBox.h"

namespace {

constexpr char kPortSetting[] = "NxoServerPort";

constexpr TimerId kStatsTimer = 10;
constexpr TimerId kShowTimer = 13;
constexpr uint32_t kShowPollMs = 100;

// The lines that change a state are a kind apart, so that no flood of others can push out the latest.
constexpr UiQueue::Kind kWaitingStateLines{NxoEventLog::kKeptRows};
constexpr UiQueue::Kind kWaitingClients{1};

bool ChangesState(std::string_view line) {
    return line == kNxoLogServerClosed || line.starts_with(kNxoLogClientConnected) ||
           line.starts_with(kNxoLogClientDisconnected);
}

}  // namespace

FNxoServerControl::FNxoServerControl(FNxoServer& server, HWND mainWindow, UiQueue& queue,
                                     const TmyString& settingsKey)
    : FModalDlg("NXO Server", kNxoDialogStyle, 0, 100, 100, kNxoDialogSize.cx, kNxoDialogSize.cy, mainWindow),
      server_(server),
      mainWindow_(mainWindow),
      queue_(queue),
      settingsKey_(settingsKey) {
    StyleWindow(*this);
    CreateControls();
    LoadSettings();
    server_.LinkDialog(this);
}

FNxoServerControl::~FNxoServerControl() {
    server_.LinkDialog(nullptr);
    SaveSettings();
}

void FNxoServerControl::CreateControls() {
    AddLabel(this, "Network port", 10, 13);
    portEdit_ = AddPortEdit(this, 10);
    if (GetHostVariant() == HostVariant::Managed) {
        autoStartBox_ = new WgtCheckBox(this, 200, 10, 100, "Auto-start");
        autoStartBox_->Palette().Assign(StyleLabels);
        autoStartBox_->OnChange = [this](WgtCheckBox*) { SaveSettings(); };
    }
    views_.Create(this, portEdit_->Bounds().bottom + 10, "Clients");
    CreateClientsView(views_.Details());
    activateButton_ = AddCommandRow(*this, mainWindow_, "Activate", [this] { OnActivateClick(); });
}

void FNxoServerControl::CreateClientsView(Tmy_Panel* panel) {
    const Tmy_Label* caption = AddLabel(panel, "Clients", 10, 13);
    selector_ = new Tmy_ComboBox(panel, caption->Bounds().right + 10, 10, 150, 20);
    StyleComboBox(selector_);
    AddButton(panel, "Disconnect", selector_->DropButton()->Bounds().right + 10, 10,
              [this] { OnDisconnectClick(); });
    stats_.Create(panel, 60);
}

void FNxoServerControl::LoadSettings() {
    portEdit_->SetValue(Settings(settingsKey_).ReadInt(kPortSetting, kNxoDefaultPort));
    if (autoStartBox_) {
        autoStartBox_->SetChecked(NxoQueryServerAutoStart(settingsKey_));
    }
}

void FNxoServerControl::SaveSettings() {
    Settings settings(settingsKey_);
    settings.WriteInt(kPortSetting, TakePort(*portEdit_));
    if (autoStartBox_) {
        settings.WriteInt(kNxoAutoStartSetting, autoStartBox_->IsChecked());
    }
}

// ---- The user

void FNxoServerControl::AutoStart() {
    OnActivateClick();
    if (!IsWindowVisible(mainWindow_)) {
        PostMessageA(Window(), MSG_NXO_SHOW_SERVER, 0, 0);
    }
}

void FNxoServerControl::OnActivateClick() {
    if (activateButton_->IsChecked()) {
        server_.Stop();
        ShowActive(false);
    } else if (!std::exchange(running_, true)) {
        server_.Start(TakePort(*portEdit_));
        ShowActive(true);
    }
}

void FNxoServerControl::OnDisconnectClick() {
    if (client_) {
        server_.Kick(client_->id);
    }
}

LRESULT FNxoServerControl::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == MSG_NXO_SHOW_SERVER) {
        FollowMainWindow();
        return 0;
    }
    return FModalDlg::WndProc(message, wParam, lParam);
}

void FNxoServerControl::Timer(TimerId id) {
    if (id == kStatsTimer) {
        UpdateStats();
    } else if (id == kShowTimer) {
        FollowMainWindow();
    }
}

void FNxoServerControl::FollowMainWindow() {
    const bool visible = IsWindowVisible(mainWindow_);
    if (visible) {
        StopTimer(kShowTimer);
    } else {
        StartTimer(kShowTimer, kShowPollMs);
    }
    Show(visible);
}

// ---- The server

void FNxoServerControl::AppendLog(const std::string& text) {
    const auto append = [line = NxoLogLine(text)](FNxoServerControl& dialog) { dialog.OnLogLine(line); };
    queue_.Post(IfAlive(self_, append),
                ChangesState(text) ? &kWaitingStateLines : &NxoEventLog::kWaitingLines);
}

void FNxoServerControl::AddClient(const std::string& address, uint16_t id) {
    PostClient(Client{" [ " + address + " : " + NxoPortText(id) + " ]", id});
}

// Whichever connection has ended, it was the only one.
void FNxoServerControl::RemoveClient(uint16_t /*id*/) {
    PostClient(std::nullopt);
}

void FNxoServerControl::PostClient(std::optional<Client> client) {
    const auto show = [client = std::move(client)](FNxoServerControl& dialog) { dialog.ShowClient(client); };
    queue_.Post(IfAlive(self_, show), &kWaitingClients);
}

void FNxoServerControl::OnLogLine(const NxoLogLine& line) {
    views_.Log().Append(line);
    if (line.text.starts_with(kNxoLogClientConnected)) {
        Tell(NxoServerNotice::ClientConnected);
    } else if (line.text.starts_with(kNxoLogClientDisconnected)) {
        Tell(NxoServerNotice::ClientLeft);
    } else if (line.text == kNxoLogServerClosed) {
        running_ = false;
        ShowActive(false);
        // A client that goes with the server has no line of its own.
        if (lastNotice_ == NxoServerNotice::ClientConnected) {
            Tell(NxoServerNotice::ClientLeft);
        }
    }
}

void FNxoServerControl::ShowActive(bool active) {
    activateButton_->SetChecked(active);
    portEdit_->Enable(!active);
    ShowClient(std::nullopt);
}

void FNxoServerControl::ShowClient(std::optional<Client> client) {
    client_ = std::move(client);
    selector_->Clear();
    views_.EnableDetails(client_.has_value());
    UpdateStats();
    if (client_) {
        selector_->AddItem(client_->entry);
        selector_->SetItemIndex(0);
        StartTimer(kStatsTimer, NxoStatsView::kRefreshMs);
    } else {
        StopTimer(kStatsTimer);
    }
}

void FNxoServerControl::UpdateStats() {
    stats_.Update(client_ ? server_.GetClientStats(client_->id) : NxoStats{});
}

void FNxoServerControl::Tell(NxoServerNotice notice) {
    lastNotice_ = notice;
    PostMessageA(mainWindow_, MSG_NXO_SERVER_CLIENT, static_cast<WPARAM>(notice), 0);
}
