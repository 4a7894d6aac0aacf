// The call recorder's panel on the Decoder page, and its recording library. UI thread only, except for the
// blocks.
#pragma once

#include <atomic>

#include "forms/FHiddenForm.h"
#include "foundation/UniqueHandle.h"
#include "plugin/ToolControls.h"
#include "plugin/recorder/CallRecorder.h"

// What networking tells the panel. A server sends the first two; any other value does nothing.
enum class RecorderState : uint8_t {
    Idle = 0,
    BlinkStep = 1,
    ClientConnecting = 3,  // the recordings are now the server's
    ClientDisconnected = 4,
};

class FRecorder : public FHiddenForm {
public:
    explicit FRecorder(FMainWnd& owner);
    ~FRecorder() override;

    // Takes the panel over.
    void CreateControls(Tmy_Panel* panel);
    void EnableFilterOption(bool enable) { filterBox_->Enable(enable); }
    void CreateWriters();

    void OnCallRecord(std::string_view standard, bool denied, bool unitCall);
    // On the host's thread.
    void OnAudioBlock(const AudioBuffer& block);
    void OnDdcBlock(const AudioBuffer& block);
    void Stop();

    // ---- Networking

    RecorderSettings GetSettings() const { return settings_; }
    // On a server. The folder is not the client's to choose: it is the one that the host has for its server.
    void ApplyRemoteSettings(RecordingType type, bool enable, bool usePacketFilter);
    // On a client.
    void ApplyRemoteState(RecorderState state);

    // By the user, for a client to tell its server.
    TmyEvent<void(const RecorderSettings& settings)> OnSettingsChanged;
    // Idle or BlinkStep, for a server to tell its client.
    TmyEvent<void(RecorderState state)> OnLightChanged;

protected:
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Timer(TimerId id) override;

private:
    void SaveSettings() const;
    void ApplySettings();
    void SetType(RecordingType type);
    bool FolderUsable() const;
    void OnEnableClick();
    void OnTypeClick(RecordingType type);
    void OnFilterClick(bool checked);
    std::string OnBrowseClick() const;
    void SetFolder(const std::string& folder);
    void SetRemote(bool remote);

    void NoteActivity();
    void UpdateLight();
    void BlinkStep();

    FMainWnd& owner_;
    RecorderSettings settings_;
    UniqueModule library_;
    CallRecorder recorder_;
    std::atomic<bool> writing_ = false;  // as the light was last told

    bool remote_ = false;  // this plug-in is a networking client
    bool blinking_ = false;
    bool blinkPhase_ = true;

    ToolSwitch switch_;
    PathField folderField_;
    WgtCheckBox* filterBox_ = nullptr;
    Tmy_Btn2* ddcButton_ = nullptr;
    Tmy_Btn2* audioButton_ = nullptr;
    OwnedControl<Tmy_Panel> panel_;  // the first to go, so that no handler outlives the members
};
