// The plug-in's window and its hub: it feeds the host's audio to the decoder, routes the decoder's events to
// the pages, and takes the user's settings to where the decoding happens. UI thread only, unless noted.
#pragma once

#include <atomic>

#include "forms/Messages.h"
#include "forms/UiQueue.h"
#include "netmode/FNxoKvd.h"
#include "plugin/DecoderLibrary.h"
#include "plugin/FDiagView.h"
#include "plugin/FEyeView.h"
#include "plugin/FModeSelect.h"
#include "plugin/HelpViewer.h"
#include "plugin/HostLink.h"
#include "plugin/ReceiverInfoCopy.h"

class FAbout;
class TmyMsgBox;

class FMainWnd : public TmyComponent, private INxoOwner {
public:
    // It deletes itself when it is closed.
    FMainWnd(const ReceiverInfo* info, HostCallback callback);
    ~FMainWnd() override;

    // Whether a main window's code, or a dialog's loop, is on the UI thread's stack.
    static bool IsAnyAtWork();

    // On the host's threads, and only through MainWindows.
    void OnNotification(HostNotification code, int32_t value1, int32_t value2, void* data);

    // ---- What the decoder has found

    void OnCallRecord(const char* text, bool denied);
    void OnQuality(const char* text);
    void OnDiagnostics(const DiagBuffer& diagnostics);

    // ---- Settings on their way to the decoder, which for a connected networking client is the server's.
    // Without a decoder of our own they do nothing.

    void AddStandard(Standard standard);
    void RemoveStandard(Standard standard);
    void PushFilterRules();
    void SetFilterEnabled(bool on);
    void PushNetIds();
    void PushAgc();
    // 0 or 1.
    void SelectTimeslot(int slot);

    // ---- For the forms

    std::string GetReceiverSerial() const { return ReceiverSerialOf(receiverInfo_.get()); }
    // Of this window's receiver, for as long as the window lives.
    const TmyString& SettingsKey() const { return settingsKey_; }
    PacketFilterState GetPacketFilter() { return decoderPage_.Filter().GetState(); }
    RecorderSettings GetRecorderSettings() { return decoderPage_.Recorder().GetSettings(); }
    FModeSelect& ModeBar() { return modeBar_; }
    // Any thread may post to it.
    UiQueue& Queue() { return queue_; }
    // Returns when the user has seen it.
    void ShowError(const TmyString& text);
    // While one of the system's file or folder dialogs is open, the host's request to close leaves the
    // window.
    void SetBrowseDialogOpen(bool open) { browseDialogOpen_ = open; }
    void ShowHelp(HelpFile file) { help_.Show(file, *this); }

protected:
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Timer(TimerId id) override;

private:
    enum class Page { Decoder, Analyzer };

    // FMainWnd.cpp
    void LoadPlacement();
    void SavePlacement();
    void CreateControls();
    void CreateModeBar();
    void CreateCommandButtons();
    void CreatePageButtons();
    void ShowPage(Page page);
    void OnAbout();
    void OnAgc();
    void HandleOwnMessage(UINT message, WPARAM wParam);
    void OnClosePlugin();
    void DeferClose();
    void OnClose();

    // FMainWndDecoding.cpp
    void OpenCodec();
    void OnFrequency(uint32_t frequencyHz);
    void OnAudioBlock(int32_t context, AudioBuffer* block);
    void OnDdcBlock(const AudioBuffer& block);
    bool ProcessSilence(int32_t context, const AudioBuffer& block);
    void DrainEvents();
    void DispatchEvent(EventCode code, const std::string& text);
    void RecordCall(std::string_view standard, bool denied, bool unitCall);
    void OnSignalGone();
    void PollCodec();
    template <typename ToServer, typename ToDecoder>
    void ApplySetting(ToServer toServer, ToDecoder toDecoder);
    void Post(UINT message) const { PostMessageA(Window(), message, 0, 0); }

    // FMainWndNetworking.cpp
    void CreateNetworkingButtons(int y);
    void LinkRecorderToPeer();
    void OnNxoServerButton();
    void OnNxoClientButton();
    void OfferServerMode();
    void OnServerClient(NxoServerNotice notice);
    void EndServerIdle();
    void OnClientState(NxoClientNotice notice);
    void ResumeLocalDecoding();
    RcSetNetIds KeptNetIds();
    NxoHelloState GetHelloState() override;
    void OnServerModeClosed() override;
    void OnRcEvent(const RcEvent& event) override { DispatchEvent(event.code, event.text); }
    void OnRcDiagnostics(const DiagBuffer& diagnostics) override { OnDiagnostics(diagnostics); }
    void OnRcCodecState(bool ready) override;
    void OnRcRecorderLed(uint8_t state) override;
    void OnRcSetModeMask(uint8_t mask) override { modeBar_.ApplyRemoteMask(mask); }
    void OnRcSetFilterRules(const RcSetFilterRules& filter) override;
    void OnRcSetRecorder(const RcSetRecorder& recorder) override;
    void OnRcSelectTimeslot(uint8_t slot) override { SelectTimeslot(slot); }
    void OnRcSetAgc(bool on) override;
    void OnRcNetIds(const RcSetNetIds& ids) override;

    ReceiverInfoCopy receiverInfo_;
    const TmyString settingsKey_;
    HostLink host_;
    UiQueue queue_{Window()};
    HelpViewer help_;

    // The forms read their settings as they are built, and save them as they go.
    FDiagView decoderPage_{*this};
    FModeSelect modeBar_{*this};
    std::optional<FEyeView> analyzerPage_;  // from its first showing on
    ControlRef<FAbout> about_;              // while it runs
    OwnedControl<TmyMsgBox> errorBox_;

    Tmy_Btn2* agcButton_ = nullptr;
    Tmy_Btn2* nxoServerButton_ = nullptr;
    Tmy_Btn2* nxoClientButton_ = nullptr;

    DecoderLibrary decoder_;
    EventRecord event_{};
    DiagBuffer diagnostics_{};
    bool agcOn_ = false;

    // Shared with the host's threads.
    std::atomic<uint32_t> lastFrequencyHz_ = 0;
    std::atomic<bool> drainRequested_ = false;
    std::atomic<bool> serverIdle_ = false;  // the networking server waits for a client
    std::vector<uint32_t> silentBlock_;     // the audio thread's

    bool browseDialogOpen_ = false;
    bool autoStartPending_ = true;  // the networking server may still start by itself

    FNxoKvd bridge_{*this, Window(), queue_, settingsKey_};  // the first to go, and its threads with it
};
