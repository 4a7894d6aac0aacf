#include "netmode/FNxoClientControl.h"

#include "forms/Settings.h"

namespace {

constexpr char kAddressSetting[] = "NxoClientName";
constexpr char kPortSetting[] = "NxoClientPort";
constexpr char kConnectCaption[] = "Connect";

constexpr TimerId kStatsTimer = 11;

// A server may repeat its reply at will.
constexpr UiQueue::Kind kWaitingReplies{1};

}  // namespace

FNxoClientControl::FNxoClientControl(FNxoClient& client, HWND mainWindow, UiQueue& queue,
                                     const TmyString& settingsKey)
    : TmyComponent("NXO Client", kNxoDialogStyle, 0, 300, 100, kNxoDialogSize.cx, kNxoDialogSize.cy, nullptr),
      client_(client),
      mainWindow_(mainWindow),
      queue_(queue),
      settingsKey_(settingsKey) {
    StyleWindow(*this);
    CreateControls();
    LoadSettings();
    client_.LinkDialog(this);
}

FNxoClientControl::~FNxoClientControl() {
    client_.LinkDialog(nullptr);
    SaveSettings();
}

void FNxoClientControl::CreateControls() {
    AddLabel(this, "Address", 10, 13);
    addressEdit_ = new Tmy_Edit(this, 80, 10, 245, 24);
    addressEdit_->Palette().Assign(StyleEdits);
    AddLabel(this, "Port", 10, addressEdit_->GetHeight() + 15);
    portEdit_ = AddPortEdit(this, addressEdit_->GetHeight() + 12);
    views_.Create(this, portEdit_->Bounds().bottom + 10, "Stats");
    stats_.Create(views_.Details(), 10);
    connectButton_ = AddCommandRow(*this, mainWindow_, kConnectCaption, [this] { OnConnectClick(); });
}

void FNxoClientControl::LoadSettings() {
    const Settings settings(settingsKey_);
    addressEdit_->SetText(settings.ReadString(kAddressSetting));
    portEdit_->SetValue(settings.ReadInt(kPortSetting, kNxoDefaultPort));
}

void FNxoClientControl::SaveSettings() {
    Settings settings(settingsKey_);
    settings.WriteString(kAddressSetting, addressEdit_->GetText().CStr());
    settings.WriteInt(kPortSetting, TakePort(*portEdit_));
}

// ---- The user

LRESULT FNxoClientControl::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE) {
        OnCloseClick();
        return 0;
    }
    return TmyComponent::WndProc(message, wParam, lParam);
}

void FNxoClientControl::OnConnectClick() {
    if (connectButton_->GetText() != kConnectCaption) {
        Disconnect();
    } else if (!running_) {
        Connect();
    }
    SaveSettings();
}

void FNxoClientControl::OnCloseClick() {
    SaveSettings();
    Disconnect();
    Tell(NxoClientNotice::Closed);
    Show(false);
}

void FNxoClientControl::Connect() {
    running_ = true;
    OfferConnect(false);
    // The main window adapts the recorder's settings, which the hello is about to carry.
    Tell(NxoClientNotice::Connecting);
    client_.Start(addressEdit_->GetText().CStr(), TakePort(*portEdit_));
}

void FNxoClientControl::Disconnect() {
    client_.Stop();
    OfferConnect(true);
    Tell(NxoClientNotice::Disconnected);
}

void FNxoClientControl::OfferConnect(bool offer) {
    connectButton_->SetCaption(offer ? kConnectCaption : "Disconnect");
    addressEdit_->Enable(offer);
    portEdit_->Enable(offer);
}

void FNxoClientControl::Tell(NxoClientNotice notice) const {
    SendMessageA(mainWindow_, MSG_NXO_CLIENT_STATE, static_cast<WPARAM>(notice), 0);
}

// ---- The client

void FNxoClientControl::AppendLog(const std::string& text) {
    const auto append = [line = NxoLogLine(text)](FNxoClientControl& dialog) {
        dialog.views_.Log().Append(line);
    };
    queue_.Post(IfAlive(self_, append), &NxoEventLog::kWaitingLines);
}

void FNxoClientControl::OnConnected() {
    queue_.Post(IfAlive(self_, &FNxoClientControl::ShowConnected), &kWaitingReplies);
}

void FNxoClientControl::OnDisconnected() {
    queue_.Post(IfAlive(self_, &FNxoClientControl::ShowDisconnected));
}

void FNxoClientControl::ShowConnected() {
    views_.EnableDetails(true);
    stats_.Update(client_.GetStats());
    StartTimer(kStatsTimer, NxoStatsView::kRefreshMs);
}

void FNxoClientControl::ShowDisconnected() {
    running_ = false;
    StopTimer(kStatsTimer);
    views_.EnableDetails(false);
    OfferConnect(true);
    Tell(NxoClientNotice::Disconnected);
}

void FNxoClientControl::Timer(TimerId id) {
    if (id == kStatsTimer) {
        stats_.Update(client_.GetStats());
    }
}
