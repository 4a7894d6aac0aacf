/*
 * Runs the panel for automatic recording and hands calls, blocks and settings on to recorder_.
 * settings_ is the panel's copy, and a change reaches the recorder only through Apply. The light
 * follows what the recorder is really writing: blocks report through NoteActivity, which posts
 * UpdateLight to the owner's queue. Settings and light changes are announced through
 * OnSettingsChanged and OnLightChanged, and the ApplyRemote methods take in those from the
 * network.
 */
#include "plugin/recorder/FRecorder.h"

#include <shlobj.h>

#include "forms/Settings.h"
#include "plugin/DataFolder.h"
#include "plugin/FMainWnd.h"

namespace {

constexpr TimerId kBlinkTimer = 4;
constexpr uint32_t kBlinkMs = 500;
constexpr int kTypeGroup = 1;
constexpr int kTypeButtonWidth = 40;

std::string DefaultFolder() {
    return DataPath("AutoRecording");
}

std::string OrDefault(const std::string& folder) {
    return folder.empty() ? DefaultFolder() : folder;
}

std::string WithoutTrailingBlanks(std::string text) {
    // Text of blanks alone gives npos, and npos + 1 is 0, so all of it is erased.
    return text.erase(text.find_last_not_of(' ') + 1);
}

// None when the host's key cannot be opened.
std::optional<std::string> HostServerFolder(const std::string& receiverSerial) {
    TmyRegistry host(HKEY_CURRENT_USER, KEY_ALL_ACCESS);
    if (!host.OpenKey(R"(Software\Tarvex\Velmar\Receivers\)" + receiverSerial + R"(\NXOServer)", true,
                      KEY_ALL_ACCESS)) {
        return std::nullopt;
    }
    // A key without a directory means the default folder. That differs from a key that cannot be
    // opened, where the caller keeps its own folder.
    return OrDefault(host.ReadString("RecordingDirectory", "").CStr());
}

}  // namespace

FRecorder::FRecorder(FMainWnd& owner) : FHiddenForm(owner.Window()), owner_(owner) {
    const Settings stored(owner_.SettingsKey());
    settings_.folder = OrDefault(stored.ReadString("RecFolder"));
    settings_.type = ToRecordingType(stored.ReadInt("RecType", static_cast<int32_t>(RecordingType::Ddc)));
    settings_.usePacketFilter = stored.ReadBool("RecUsePackedFilter", false);
    settings_.enabled = stored.ReadBool("RecEnable", false);
}

FRecorder::~FRecorder() {
    // Only the panel has a field to read; without it the folder from the constructor is stored
    // again.
    if (panel_) {
        settings_.folder = WithoutTrailingBlanks(folderField_.GetText());
    }
    SaveSettings();
}

void FRecorder::SaveSettings() const {
    Settings stored(owner_.SettingsKey());
    stored.WriteString("RecFolder", settings_.folder);
    stored.WriteInt("RecType", static_cast<int32_t>(settings_.type));
    stored.WriteInt("RecUsePackedFilter", settings_.usePacketFilter);
    stored.WriteInt("RecEnable", settings_.enabled);
}

void FRecorder::CreateWriters() {
    // The writers come from this library, so it has to stay loaded until recorder_ has released
    // them.
    library_.Reset(LoadLibraryA("sndkit.dll"));
    // Without the export the recorder gets no writers and records nothing, but the panel still
    // works.
    if (const auto create = FindExport<CreateWriterFunction>(library_.Get(), "CreateInstance")) {
        recorder_.CreateWriters(create);
    }
}

// ---- The panel

void FRecorder::CreateControls(Tmy_Panel* panel) {
    panel_.Reset(panel);
    folderField_.Create(panel, "Folder", owner_, std::bind_front(&FRecorder::OnBrowseClick, this),
                        std::bind_front(&FRecorder::SetFolder, this));
    folderField_.SetText(settings_.folder);
    const int left = folderField_.Left();
    filterBox_ = AddFilterCheckBox(panel, left, settings_.usePacketFilter,
                                   std::bind_front(&FRecorder::OnFilterClick, this));

    AddTypeLabel(panel);
    const auto addType = [&](const char* caption, int x, RecordingType type) {
        Tmy_Btn2* button = AddButton(panel, caption, x, kToolTypeY,
                                     std::bind_front(&FRecorder::OnTypeClick, this, type), kTypeButtonWidth);
        button->SetGroup(kTypeGroup);
        return button;
    };
    ddcButton_ = addType("DDC", left, RecordingType::Ddc);
    audioButton_ = addType("Audio", left + kTypeButtonWidth + 5, RecordingType::Audio);
    switch_.Create(panel, "Automatic recording", [this] { OnEnableClick(); });

    // Uses both type buttons and the filter box, so it has to wait until they exist.
    SetType(settings_.type);
    // FolderUsable reads the field that was filled above. If the stored folder has gone, recording
    // goes off without a message.
    settings_.enabled = settings_.enabled && FolderUsable();
    ApplySettings();
}

void FRecorder::SetType(RecordingType type) {
    settings_.type = type;
    (type == RecordingType::Audio ? audioButton_ : ddcButton_)->SetChecked(true);
    filterBox_->Enable(type != RecordingType::Audio);
}

void FRecorder::ApplySettings() {
    recorder_.Apply(settings_);
    switch_.SetChecked(settings_.enabled);
    // The folder can be edited only while recording is off and no remote client is connected.
    folderField_.Enable(!settings_.enabled && !remote_);
    UpdateLight();
}

bool FRecorder::FolderUsable() const {
    const std::string folder = WithoutTrailingBlanks(folderField_.GetText());
    // Only the default folder is created on demand. Any other has to exist, so a typing mistake
    // does not leave a new folder behind.
    return !folder.empty() &&
           (TmyDirectoryExists(folder) || (folder == DefaultFolder() && TmyForceDirectories(folder)));
}

void FRecorder::OnEnableClick() {
    const bool usable = FolderUsable();
    const bool wasEnabled = settings_.enabled;
    // Switching off always works, while switching on needs a usable folder.
    settings_.enabled = usable && !wasEnabled;
    if (settings_.enabled) {
        // Text typed into the field takes effect only now, when recording goes on.
        settings_.folder = WithoutTrailingBlanks(folderField_.GetText());
    }
    ApplySettings();
    // Skipped only when recording was off and stays off, as nothing has changed then.
    if (usable || wasEnabled) {
        OnSettingsChanged(settings_);
    }
    if (!usable) {
        owner_.ShowError("Failed to start recording.\n The system cannot find the path specified.");
    }
}

void FRecorder::OnTypeClick(RecordingType type) {
    SetType(type);
    // Apply ends a recording only when the type differs. This also ends it when the current type
    // is clicked again.
    Stop();
    ApplySettings();
    OnSettingsChanged(settings_);
}

void FRecorder::OnFilterClick(bool checked) {
    settings_.usePacketFilter = checked;
    // ApplySettings is not needed, since the filter changes neither the switch nor the folder
    // field.
    recorder_.Apply(settings_);
    OnSettingsChanged(settings_);
}

std::string FRecorder::OnBrowseClick() const {
    const std::string start =
        FolderUsable() ? WithoutTrailingBlanks(folderField_.GetText()) : DefaultFolder();
    // Creates the default folder before its first use, so that the dialog has a place to start
    // from.
    SHCreateDirectoryExA(Window(), start.c_str(), nullptr);
    return TmyBrowseForFolder(owner_.Window(), start, BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE, "").CStr();
}

void FRecorder::SetFolder(const std::string& folder) {
    settings_.folder = folder;
    folderField_.SetText(folder);
    recorder_.Apply(settings_);
}

// ---- Recording

void FRecorder::OnCallRecord(std::string_view standard, bool denied, bool unitCall) {
    recorder_.OnCallRecord(standard, denied, unitCall);
}

void FRecorder::OnAudioBlock(const AudioBuffer& block) {
    recorder_.OnAudioBlock(block);
    // Comes after the block has been handled, because the block itself may stop the writer, as
    // when its sample rate is new.
    NoteActivity();
}

void FRecorder::OnDdcBlock(const AudioBuffer& block) {
    recorder_.OnDdcBlock(block);
    NoteActivity();
}

void FRecorder::Stop() {
    recorder_.Stop();
    if (blinking_) {
        UpdateLight();
    }
}

void FRecorder::NoteActivity() {
    const bool writing = recorder_.IsWriting();
    // Blocks come in a steady stream, and only one that finds a change posts. The exchange makes
    // sure that two threads seeing the same change do not both do so.
    if (writing_.exchange(writing) != writing) {
        owner_.Queue().Post([this] { UpdateLight(); });
    }
}

void FRecorder::UpdateLight() {
    // Asks again instead of using the value seen by NoteActivity, which may be out of date once
    // the posted call runs.
    const bool writing = recorder_.IsWriting();
    // Brings the flag in line with what is shown, so that NoteActivity reports the next change
    // from here.
    writing_ = writing;
    if (!writing) {
        switch_.ShowIdle();
    }
    // From here on only for a real change, so repeated calls neither restart the timer nor
    // announce the same state twice.
    if (std::exchange(blinking_, writing) == writing) {
        return;
    }
    if (writing) {
        StartTimer(kBlinkTimer, kBlinkMs);
    } else {
        StopTimer(kBlinkTimer);
    }
    // The start is announced as a first blink step, while the light here waits for the first tick,
    // 500 ms later.
    OnLightChanged(writing ? RecorderState::BlinkStep : RecorderState::Idle);
}

void FRecorder::BlinkStep() {
    // Each call shows the other phase, whether it comes from the timer here or from a step sent
    // over the network.
    switch_.ShowActive(blinkPhase_);
    blinkPhase_ = !blinkPhase_;
}

void FRecorder::Timer(TimerId id) {
    // A timer message may still be queued when the timer is stopped. Without the second test it
    // would light the switch again after ShowIdle.
    if (id == kBlinkTimer && blinking_) {
        BlinkStep();
        OnLightChanged(RecorderState::BlinkStep);
    }
}

LRESULT FRecorder::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == MSG_CLOSE_RECORDER) {
        EndModal(kModalClosed);
        return 0;
    }
    return FHiddenForm::WndProc(message, wParam, lParam);
}

// ---- Networking

void FRecorder::ApplyRemoteSettings(RecordingType type, bool enable, bool usePacketFilter) {
    filterBox_->SetChecked(usePacketFilter);
    if (type != settings_.type) {
        SetType(type);
    }
    settings_.usePacketFilter = usePacketFilter;
    settings_.enabled = enable;
    // The folder is looked up in this computer's registry and does not come with the remote
    // settings. SetFolder already passes everything to the recorder; ApplySettings then brings the
    // switch, field and light up to date.
    SetFolder(HostServerFolder(owner_.GetReceiverSerial()).value_or(settings_.folder));
    ApplySettings();
}

void FRecorder::ApplyRemoteState(RecorderState state) {
    switch (state) {
    case RecorderState::Idle:
        switch_.ShowIdle();
        break;
    case RecorderState::BlinkStep:
        // The light follows the steps as they arrive, without the blink timer.
        BlinkStep();
        break;
    case RecorderState::ClientConnecting:
    case RecorderState::ClientDisconnected:
        SetRemote(state == RecorderState::ClientConnecting);
        break;
    }
}

void FRecorder::SetRemote(bool remote) {
    // Set first, because ApplySettings at the end reads it to lock or free the folder field.
    remote_ = remote;
    if (remote) {
        // No more blocks will come to fill a file, and no event to end it.
        Stop();
        // The audio button is disabled while a client is connected, so the type must not stay on
        // Audio. The change is stored at once, and disconnecting does not bring Audio back.
        if (settings_.type == RecordingType::Audio) {
            settings_.type = RecordingType::Ddc;
            ddcButton_->SetChecked(true);
            SaveSettings();
        }
    }
    audioButton_->Enable(!remote);
    ApplySettings();
}
