// The bridge between the main window and networking mode. It owns the client, the server and their dialogs,
// turns the window's news into messages, and carries a peer's messages over to the UI thread.
// UI thread only, unless noted.
#pragma once

#include "forms/FModalDlg.h"
#include "forms/UiQueue.h"
#include "netmode/FNxoClient.h"
#include "netmode/FNxoServer.h"
#include "netmode/INxoOwner.h"

class FNxoClientControl;
class FNxoServerControl;

class FNxoKvd final : private INxoUser, private IFModalDlg {
public:
    // All four are the main window's. It closes the queue before it deletes the bridge.
    FNxoKvd(INxoOwner& owner, HWND window, UiQueue& queue, const TmyString& settingsKey);
    // Says "End" to a peer, and joins the workers.
    ~FNxoKvd();

    // ---- As a client

    void ShowClientDialog(bool show);
    // Any thread. While it holds, the settings belong to the server's decoder.
    bool IsClientConnected() const { return client_.GetState() == FNxoClient::State::Connected; }

    // Each does nothing without a connection.
    void SendModeMask(uint8_t mask) { SendSetting(BuildModeMask(mask)); }
    void SendFilterRules(const std::vector<std::string>& rules, bool enabled);
    void SendRecorderSettings(const RcSetRecorder& recorder);
    void SendTimeslot(uint8_t slot);
    void SendNetIds(const RcSetNetIds& ids);
    void SendAgc(bool on) { SendSetting(BuildAgc(on)); }

    // ---- As a server

    // Opens the server's dialog. The mode lasts until INxoOwner::OnServerModeClosed. False if it is on
    // already.
    bool StartServerMode();
    // Any thread.
    bool IsServerMode() const { return serverMode_; }

    // Any thread. Each does nothing without a client.
    void SendEvent(const EventRecord& event);  // those that a client shows
    void SendDiagnostics(const DiagBuffer& diagnostics);
    void SendCodecState(bool ready) { SendToClient(BuildCodecState(ready)); }
    void SendRecorderState(uint8_t state) { SendToClient(BuildRecorderState(state)); }

private:
    void OnMessage(uint16_t peerId, NxoByteView message) override;
    bool AppendHello(NxoBytes& hello) override;
    void OnModalEnd(int id, int result) override;

    // On the workers.
    void HandleServerMessage(NxoByteView message);
    void HandleClientMessage(NxoByteView message);
    template <class Message>
    void Post(Message message);

    void Apply(const RcEvent& event) { owner_.OnRcEvent(event); }
    void Apply(const RcDiagnostics& diagnostics);
    void Apply(const RcCodecState& codec) { owner_.OnRcCodecState(codec.ready); }
    void Apply(const RcRecorderLed& light) { owner_.OnRcRecorderLed(light.state); }
    void Apply(const RcSetModeMask& modes) { owner_.OnRcSetModeMask(modes.mask); }
    void Apply(const RcSetFilterRules& filter) { owner_.OnRcSetFilterRules(filter); }
    void Apply(const RcSetRecorder& recorder) { owner_.OnRcSetRecorder(recorder); }
    void Apply(const RcSelectTimeslot& choice) { owner_.OnRcSelectTimeslot(choice.slot); }
    void Apply(const RcSetNetIds& ids) { owner_.OnRcNetIds(ids); }
    void Apply(const RcSetAgc& agc) { owner_.OnRcSetAgc(agc.on); }

    void SendSetting(NxoByteView message, bool needsFullControl = true);
    void SendToClient(NxoByteView message);

    INxoOwner& owner_;
    const HWND window_;
    UiQueue& queue_;
    const TmyString settingsKey_;
    DiagBuffer diagnostics_{};  // the server's latest
    std::atomic<bool> serverMode_ = false;
    bool autoStartDone_ = false;

    // Both last as long as the bridge, so that no sender on another thread can meet their end. They stand
    // below all that their workers use.
    FNxoClient client_{*this};
    FNxoServer server_{*this};

    OwnedControl<FNxoClientControl> clientDialog_;
    OwnedControl<FNxoServerControl> serverDialog_;  // in server mode
};
