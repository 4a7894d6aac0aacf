// The main window in networking mode: its two buttons, and what it does with a peer's messages.
#include "forms/HostVariant.h"
#include "plugin/FMainWnd.h"

namespace {

RcSetRecorder ToMessage(const RecorderSettings& settings) {
    return {settings.enabled, settings.usePacketFilter, static_cast<uint8_t>(settings.type)};
}

}  // namespace

void FMainWnd::CreateNetworkingButtons(int y) {
    nxoServerButton_ = AddButton(this, "NXO Server", 200, y, [this] { OnNxoServerButton(); });
    // It stays off until OfferServerMode enables it, which PollCodec calls only when there is a
    // decoder.
    nxoServerButton_->Enable(false);
    nxoClientButton_ = AddButton(this, "NXO Client", 265, y, [this] { OnNxoClientButton(); });
}

void FMainWnd::LinkRecorderToPeer() {
    FRecorder& recorder = decoderPage_.Recorder();
    // The callbacks hold a plain `this`. The recorder belongs to the page, a member of this
    // window, so it does not outlive the window.
    recorder.OnSettingsChanged = [this](const RecorderSettings& settings) {
        bridge_.SendRecorderSettings(ToMessage(settings));
    };
    recorder.OnLightChanged = [this](RecorderState state) {
        bridge_.SendRecorderState(static_cast<uint8_t>(state));
    };
}

// ---- As a server

// The automatic start waits for the button, and so comes one tick after the first.
void FMainWnd::OfferServerMode() {
    // On the first tick the button is still disabled, so the branch below enables it; the second
    // tick finds it enabled and can start. Pressing either button ends the waiting.
    if (autoStartPending_ && nxoServerButton_->IsEnabled() && NxoQueryServerAutoStart(settingsKey_)) {
        OnNxoServerButton();
    } else if (!nxoClientButton_->IsChecked()) {
        // A checked client button means that the client dialog is in use. The server button
        // therefore comes back at the first poll after the Closed notice.
        nxoServerButton_->Enable(true);
    }
}

void FMainWnd::OnNxoServerButton() {
    // Cleared before the attempt, so that a failed automatic start is not repeated at every poll.
    autoStartPending_ = false;
    if (bridge_.StartServerMode()) {
        nxoServerButton_->SetChecked(true);
        // A server that has just started has no client, which is the same state as after one has
        // left, so it becomes idle by the same path.
        OnServerClient(NxoServerNotice::ClientLeft);
    }
}

void FMainWnd::OnServerClient(NxoServerNotice notice) {
    // The dialog may have closed behind its last notice.
    if (!bridge_.IsServerMode()) {
        return;
    }
    if (notice == NxoServerNotice::ClientConnected) {
        EndServerIdle();
    } else {
        // From its next block on, the audio thread feeds the decoder silence, and OnNotification
        // lets the user's bandwidth stand.
        serverIdle_ = true;
        host_.ReportIdle();
    }
}

void FMainWnd::OnServerModeClosed() {
    nxoServerButton_->SetChecked(false);
    // This also runs when a client was still connected; the receiver's settings are then simply
    // requested once more.
    EndServerIdle();
}

// The receiver was the user's meanwhile, and may have any settings.
void FMainWnd::EndServerIdle() {
    // The mode is requested while the decoder still gets silence, and only then does clearing the
    // flag let the host's audio through.
    host_.ForceDemodMode();
    serverIdle_ = false;
    host_.ReportDecoding();
    // Bandwidth changes were ignored while idle and may bring no further notification, so the
    // correction has to be requested here.
    Post(MSG_FORCE_BANDWIDTH);
}

void FMainWnd::OnRcSetFilterRules(const RcSetFilterRules& filter) {
    decoderPage_.Filter().SetRules(filter.rules, filter.enabled);
}

void FMainWnd::OnRcSetRecorder(const RcSetRecorder& recorder) {
    decoderPage_.Recorder().ApplyRemoteSettings(ToRecordingType(recorder.type), recorder.enabled,
                                                recorder.usePacketFilter);
}

// The switch that is saved stays the user's own.
void FMainWnd::OnRcSetAgc(bool on) {
    if (decoder_) {
        // agcOn_ is left alone, so a later PushAgc restores the user's own choice.
        decoder_->SetAgc(on);
    }
    agcButton_->SetChecked(on);
}

void FMainWnd::OnRcNetIds(const RcSetNetIds& ids) {
    // KeptNetIds sends the signed values as unsigned ones, and the casts here reverse that: -1
    // would travel as 4294967295 and come back as -1.
    const NetIdentifiers shown{static_cast<int32_t>(ids.wacn), static_cast<int32_t>(ids.systemId),
                               static_cast<int32_t>(ids.colorCode)};
    if (decoder_) {
        decoder_->SetNetIds(shown.wacn, shown.systemId, shown.colorCode, ids.automatic);
    }
    decoderPage_.NetControls().Show(shown);
    decoderPage_.NetControls().SetAuto(ids.automatic);
}

// ---- As a client

void FMainWnd::OnNxoClientButton() {
    autoStartPending_ = false;
    nxoClientButton_->SetChecked(true);
    // Server and client mode exclude each other, so the server button goes off before the dialog
    // opens.
    nxoServerButton_->Enable(false);
    bridge_.ShowClientDialog(true);
}

void FMainWnd::OnClientState(NxoClientNotice notice) {
    switch (notice) {
    case NxoClientNotice::Closed:
        nxoClientButton_->SetChecked(false);
        break;
    case NxoClientNotice::Connecting:
        decoderPage_.Recorder().ApplyRemoteState(RecorderState::ClientConnecting);
        break;
    case NxoClientNotice::Disconnected:
        decoderPage_.Recorder().ApplyRemoteState(RecorderState::ClientDisconnected);
        // If a connection stands again when this notice is handled, the pushes would go to the
        // server and not to the window's own decoder.
        if (!bridge_.IsClientConnected()) {
            ResumeLocalDecoding();
        }
        break;
    }
}

// What the user has changed while connected went to the server alone.
void FMainWnd::ResumeLocalDecoding() {
    // PushMask names the disabled standards too, so the decoder also drops those that were
    // switched off during the connection.
    modeBar_.PushMask();
    PushNetIds();
    PushFilterRules();
    PushAgc();
}

RcSetNetIds FMainWnd::KeptNetIds() {
    const FApcoNetControls& panel = decoderPage_.NetControls();
    const NetIdentifiers& ids = panel.Identifiers();
    return {static_cast<uint32_t>(ids.wacn), static_cast<uint32_t>(ids.systemId),
            static_cast<uint32_t>(ids.colorCode), panel.IsAuto()};
}

NxoHelloState FMainWnd::GetHelloState() {
    // A copy that is not const, so that its rules can be moved into the message below.
    PacketFilterState filter = GetPacketFilter();
    return {.modes = {static_cast<uint8_t>(modeBar_.Mask())},
            .recorder = ToMessage(GetRecorderSettings()),
            .netIds = KeptNetIds(),
            .filter = {std::move(filter.rules), filter.enabled}};
}

void FMainWnd::OnRcCodecState(bool ready) {
    decoderPage_.SetCodecState(ready);
    nxoServerButton_->Enable(false);
}

void FMainWnd::OnRcRecorderLed(uint8_t state) {
    // While connected, the window's own recorder gets neither blocks nor call records, so its
    // state comes from the server.
    decoderPage_.Recorder().ApplyRemoteState(RecorderState{state});
}
