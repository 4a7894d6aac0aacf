#include "netmode/FNxoKvd.h"

#include "forms/FormLook.h"
#include "forms/HostVariant.h"
#include "netmode/FNxoClientControl.h"
#include "netmode/FNxoServerControl.h"

namespace {

// How many messages of one type may wait for the UI thread. Most carry a state, of which the latest counts.
template <class Message>
constexpr UiQueue::Kind kWaiting{4};
// Call records are logged, so they get room for several seconds of a busy control channel.
template <>
constexpr UiQueue::Kind kWaiting<RcEvent>{1024};

// The peer id of our client's server.
constexpr uint16_t kServerId = 0;

bool IsForClient(EventCode code) {
    return code == EventCode::RecordAllowed || code == EventCode::RecordDenied ||
           code == EventCode::NoSignal || code == EventCode::Quality;
}

}  // namespace

FNxoKvd::FNxoKvd(INxoOwner& owner, HWND window, UiQueue& queue, const TmyString& settingsKey)
    : owner_(owner),
      window_(window),
      queue_(queue),
      settingsKey_(settingsKey),
      clientDialog_(new FNxoClientControl(client_, window, queue, settingsKey)) {}

FNxoKvd::~FNxoKvd() = default;

// ---- As a client

void FNxoKvd::ShowClientDialog(bool show) {
    if (!clientDialog_) {
        return;
    }
    if (!show) {
        clientDialog_->Show(false);
        clientDialog_->SaveSettings();
        return;
    }
    CenterOver(*clientDialog_, window_);
    if (!clientDialog_->IsVisible()) {
        clientDialog_->LoadSettings();
    }
    clientDialog_->Show(true);
    SetWindowPos(clientDialog_->Window(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

bool FNxoKvd::AppendHello(NxoBytes& hello) {
    return AppendHelloRecords(hello, owner_.GetHelloState());
}

void FNxoKvd::SendFilterRules(const std::vector<std::string>& rules, bool enabled) {
    if (IsClientConnected()) {
        client_.SendFilterRules(rules, enabled);
    }
}

void FNxoKvd::SendRecorderSettings(const RcSetRecorder& recorder) {
    SendSetting(BuildRecorderSettings(recorder.enabled, recorder.usePacketFilter, recorder.type));
}

void FNxoKvd::SendTimeslot(uint8_t slot) {
    SendSetting(BuildTimeslot(slot), /*needsFullControl=*/false);
}

void FNxoKvd::SendNetIds(const RcSetNetIds& ids) {
    SendSetting(BuildNetIds(ids.wacn, ids.systemId, ids.colorCode, ids.automatic));
}

void FNxoKvd::SendSetting(NxoByteView message, bool needsFullControl) {
    if (IsClientConnected()) {
        client_.Send(NxoBuildFrame(NxoFrameType::Data, message), needsFullControl);
    }
}

// ---- As a server

bool FNxoKvd::StartServerMode() {
    if (serverMode_.exchange(true)) {
        return false;
    }
    serverDialog_.Reset(new FNxoServerControl(server_, window_, queue_, settingsKey_));
    CenterOver(*serverDialog_, window_);
    if (NxoQueryServerAutoStart(settingsKey_) && !std::exchange(autoStartDone_, true)) {
        serverDialog_->AutoStart();
    }
    serverDialog_->ShowModal(this, window_);
    return true;
}

void FNxoKvd::OnModalEnd(int /*id*/, int /*result*/) {
    server_.StopAndWait();
    serverDialog_.Reset();
    serverMode_ = false;
    owner_.OnServerModeClosed();
}

void FNxoKvd::SendEvent(const EventRecord& event) {
    if (IsForClient(event.code) && server_.HasClient()) {
        SendToClient(BuildEvent(event));
    }
}

void FNxoKvd::SendDiagnostics(const DiagBuffer& diagnostics) {
    if (server_.HasClient()) {
        SendToClient(BuildDiagnostics(diagnostics));
    }
}

void FNxoKvd::SendToClient(NxoByteView message) {
    server_.Send(NxoBuildFrame(NxoFrameType::Data, message));
}

// ---- From a peer

void FNxoKvd::OnMessage(uint16_t peerId, NxoByteView message) {
    if (peerId != kServerId) {
        HandleClientMessage(message);
    } else if (!serverMode_) {
        HandleServerMessage(message);
    }
}

void FNxoKvd::HandleServerMessage(NxoByteView message) {
    if (std::optional<RcServerMessage> parsed = ParseServerMessage(message)) {
        std::visit([this](auto& contents) { Post(std::move(contents)); }, *parsed);
    }
}

void FNxoKvd::HandleClientMessage(NxoByteView message) {
    if (std::optional<RcClientMessage> parsed = ParseClientMessage(message)) {
        std::visit([this](auto& contents) { Post(std::move(contents)); }, *parsed);
    }
}

template <class Message>
void FNxoKvd::Post(Message message) {
    queue_.Post([this, message = std::move(message)] { Apply(message); }, &kWaiting<Message>);
}

void FNxoKvd::Apply(const RcDiagnostics& diagnostics) {
    diagnostics.CopyTo(diagnostics_);
    owner_.OnRcDiagnostics(diagnostics_);
}
