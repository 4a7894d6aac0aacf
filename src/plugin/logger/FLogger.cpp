/*
 * Writes call records to a CSV file and runs the panel that controls this. OnCallRecord has a line
 * built from each accepted record and lets selector_ decide whether it is written at once; in
 * interval mode the interval timer writes the latest one instead. The quiet timer ends a call, and
 * the blink timer ends each flash of the light. The file is opened when a line needs it, so a
 * failed open or write is tried again with the next one.
 */
#include "plugin/logger/FLogger.h"

#include <commdlg.h>

#include <algorithm>

#include "forms/Settings.h"
#include "plugin/DataFolder.h"
#include "plugin/FMainWnd.h"
#include "toolkit/IntEdit.h"
#include "toolkit/Tmy_ComboBox.h"

namespace {

constexpr char kDefaultName[] = "ApcoLog.csv";

// Runs out when the records have stopped for so long.
constexpr TimerId kQuietTimer = 6;
constexpr uint32_t kQuietMs = 1000;
constexpr TimerId kBlinkTimer = 7;
constexpr uint32_t kBlinkMs = 300;
constexpr TimerId kIntervalTimer = 8;
constexpr int32_t kMinIntervalSeconds = 1;
constexpr int32_t kMaxIntervalSeconds = 3600;

// The items of the type box.
constexpr std::pair<LogType, const char*> kTypes[] = {
    {LogType::Call, "Call"}, {LogType::Packet, "Packet"}, {LogType::Interval, "Interval"}};

LogType ToLogType(int32_t stored) {
    const auto type = static_cast<LogType>(stored);
    // A stored number that is neither Call nor Interval counts as Packet, so selector_ always gets
    // a known type.
    return type == LogType::Call || type == LogType::Interval ? type : LogType::Packet;
}

}  // namespace

FLogger::FLogger(FMainWnd& owner) : FHiddenForm(owner.Window()), owner_(owner) {
    TmyForceDirectories(TmyString(DataPath(kDefaultName)).DirPart());
    const Settings settings(owner_.SettingsKey());
    fileName_ = settings.ReadString("LogFileName");
    usePacketFilter_ = settings.ReadBool("LogUsePackedFilter", false);
    enabled_ = settings.ReadBool("LogEnable", false);
    selector_ = LineSelector(ToLogType(settings.ReadInt("LogType", static_cast<int32_t>(LogType::Call))));
    // A stored 0 becomes 1 and 5000 becomes 3600, so the interval timer never gets a period of
    // zero.
    intervalSeconds_ =
        std::clamp(settings.ReadInt("LogInterval", 1), kMinIntervalSeconds, kMaxIntervalSeconds);
}

FLogger::~FLogger() {
    // Without the panel there is no field or edit to read, and the values from the constructor are
    // stored again. With it, a name that was typed but not yet used is picked up here.
    if (panel_) {
        fileName_ = fileField_.GetText();
        intervalEdit_->Commit();
    }
    Settings settings(owner_.SettingsKey());
    settings.WriteString("LogFileName", GetFileName());
    settings.WriteInt("LogUsePackedFilter", usePacketFilter_);
    settings.WriteInt("LogEnable", enabled_);
    settings.WriteInt("LogType", static_cast<int32_t>(selector_.Type()));
    settings.WriteInt("LogInterval", intervalSeconds_);
}

// ---- The panel

void FLogger::CreateControls(Tmy_Panel* panel) {
    panel_.Reset(panel);
    fileField_.Create(panel, "File", owner_, std::bind_front(&FLogger::OnBrowseClick, this),
                      std::bind_front(&FLogger::OnFileChosen, this));
    fileField_.SetText(GetFileName());
    filterBox_ = AddFilterCheckBox(panel, fileField_.Left(), usePacketFilter_,
                                   [this](bool checked) { usePacketFilter_ = checked; });
    CreateTypeRow();
    switch_.Create(panel, "Logging", [this] { OnEnableClick(); });

    // CanOpen reads the field, so the name has to be in it by now. Logging that was on last time
    // goes off without a message if the file cannot be opened.
    enabled_ = enabled_ && CanOpen();
    switch_.SetChecked(enabled_);
    ApplyType();
}

void FLogger::CreateTypeRow() {
    AddTypeLabel(panel_.Get());
    typeBox_ = new Tmy_ComboBox(panel_.Get(), fileField_.Left(), kToolTypeY, 50, 20);
    StyleComboBox(typeBox_);
    typeBox_->SetTextAlign(Placement::MiddleLeft);
    for (const auto& [type, name] : kTypes) {
        typeBox_->AddItem(name);
        if (type == selector_.Type()) {
            typeBox_->SetItemIndex(static_cast<int>(typeBox_->Items().Count()) - 1);
        }
    }
    // ApplyType uses intervalEdit_, which is null until the next statement, so the selection must
    // not change before then.
    typeBox_->OnChange = [this](Tmy_ComboBox*) { ApplyType(); };

    intervalEdit_ = new Tmy_IntEdit(panel_.Get(), fileField_.Left() + 70, kToolTypeY, 50, 20,
                                    DisplayMode::Decimal, intervalSeconds_, kMinIntervalSeconds,
                                    kMaxIntervalSeconds, true, SpinType::NarrowUpDown);
    intervalEdit_->Palette().Assign(StyleEdits);
    intervalEdit_->SetSuffixChars("s ");
    intervalEdit_->OnChange = [this](TmyControl*) { OnIntervalChange(); };
}

// enabled_ changes after the file has been closed or opened, and before ApplyType, which reads it
// for the timers, the light and the field. Logging goes on even if OpenFile fails here, as later
// records try again.
void FLogger::OnEnableClick() {
    if (enabled_) {
        CloseFile();
        StopTimer(kQuietTimer);
    } else if (CanOpen()) {
        fileName_ = fileField_.GetText();
        OpenFile();
    } else {
        owner_.ShowError("Failed to start logging.\n The system cannot find the path specified.");
        return;
    }
    enabled_ = !enabled_;
    switch_.SetChecked(enabled_);
    ApplyType();
}

std::string FLogger::OnBrowseClick() const {
    char name[MAX_PATH]{};
    // copy adds no terminator. The array starts zeroed and its last byte is left alone, so a
    // longer name is cut but still ends in a zero.
    fileField_.GetText().copy(name, sizeof name - 1);

    OPENFILENAMEA request{};
    request.lStructSize = sizeof request;
    request.hwndOwner = owner_.Window();
    request.lpstrTitle = "Select Log File";
    // The list needs two zeros at its end; the second is the literal's own.
    request.lpstrFilter = "CSV files (*.csv)\0*.csv\0";
    request.lpstrDefExt = "*.csv";
    request.lpstrFile = name;
    request.nMaxFile = sizeof name;
    request.Flags = OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST | OFN_NOREADONLYRETURN;
    // Cancelling and failing both give the empty string.
    return GetSaveFileNameA(&request) ? name : "";
}

void FLogger::OnFileChosen(const std::string& name) {
    // Has to be found out before SetText overwrites the old name. Choosing the same name again
    // leaves an open file open.
    const bool changed = name != fileField_.GetText();
    fileName_ = name;
    fileField_.SetText(name);
    if (changed) {
        CloseFile();
        if (enabled_) {
            OpenFile();
        }
    }
}

void FLogger::OnIntervalChange() {
    intervalSeconds_ = static_cast<int32_t>(intervalEdit_->GetValue());
    RestartIntervalTimer();
}

void FLogger::ApplyType() {
    // The cast turns a negative index into a huge one, which fails the bound check, and the type
    // stays as it was.
    if (const auto index = static_cast<size_t>(typeBox_->GetItemIndex()); index < std::size(kTypes)) {
        // The new selector has seen nothing, even when the type is the same, so the next record
        // counts as the start of a call.
        selector_ = LineSelector(kTypes[index].first);
    }
    const bool byInterval = selector_.Type() == LogType::Interval;
    intervalEdit_->Enable(byInterval);
    RestartIntervalTimer();

    // A blink still running would later call ShowActive and overwrite the light that is set below.
    StopTimer(kBlinkTimer);
    glowing_ = false;
    enabled_&& byInterval ? switch_.ShowActive(false) : switch_.ShowIdle();
    // Only locks the field. Unlocking is left to CloseFile and to a failed OpenFile, which also
    // happen at other times.
    if (enabled_) {
        fileField_.Enable(false);
    }
}

void FLogger::RestartIntervalTimer() {
    // Stopped in any case, so that no ticks go on after logging or interval mode has ended.
    StopTimer(kIntervalTimer);
    if (enabled_ && selector_.Type() == LogType::Interval) {
        StartTimer(kIntervalTimer, intervalSeconds_ * 1000);
    }
}

// ---- Logging

void FLogger::OnCallRecord(bool denied, RecordFields fields) {
    if (!enabled_ || (usePacketFilter_ && denied)) {
        return;
    }
    // In Call mode a record that is still incomplete gives no line and returns before Offer. It
    // therefore does not use up the one line that its kind has in the call, and a later, complete
    // record is logged.
    const std::string line = BuildCsvLine(fields, selector_.Type() == LogType::Call);
    if (line.empty() || (!file_.IsOpen() && !OpenFile())) {
        return;
    }
    // Started before Offer decides, so records that are not written also keep the call going.
    // Otherwise a long call would end after a second and its kinds would be logged again.
    StartTimer(kQuietTimer, kQuietMs);
    if (selector_.Offer(fields, line)) {
        WriteLine(line);
    }
}

void FLogger::IntervalTick() {
    // Runs without any record too, so the log also gets lines between calls.
    if (file_.IsOpen() || OpenFile()) {
        WriteLine(
            selector_.IntervalLine(UtcTimeNow(), owner_.ModeBar().ActiveMode() == Standard::FmPassThrough));
    }
}

const std::string& FLogger::GetFileName() {
    if (fileName_.empty()) {
        // The default is kept in fileName_, so the destructor stores this path and not an empty
        // name.
        fileName_ = DataPath(kDefaultName);
    }
    return fileName_;
}

// While the file cannot be opened, the user may choose another.
bool FLogger::OpenFile() {
    fileField_.Enable(!file_.Open(GetFileName()));
    return file_.IsOpen();
}

void FLogger::CloseFile() {
    file_.Close();
    fileField_.Enable(true);
}

void FLogger::WriteLine(const std::string& line) {
    if (!file_.WriteLine(line)) {
        // enabled_ stays set: the user may choose another file, and the next line tries to open
        // this one again.
        CloseFile();
    } else if (!glowing_) {
        // Lines during a flash do not restart the timer, so steady records make the light blink
        // instead of keeping it lit. If the timer does not start, glowing_ stays false and the
        // next line tries again.
        glowing_ = StartTimer(kBlinkTimer, kBlinkMs);
        switch_.ShowActive(true);
    }
}

void FLogger::Timer(TimerId id) {
    if (id == kQuietTimer) {
        StopTimer(kQuietTimer);
        // Also forgets the latest line, so interval lines go back to "None" or "FM".
        selector_.EndCalls();
        // In interval mode the light keeps the look that ApplyType gave it, since logging goes on
        // between calls.
        if (selector_.Type() != LogType::Interval) {
            switch_.ShowIdle();
        }
    } else if (id == kBlinkTimer) {
        StopTimer(kBlinkTimer);
        glowing_ = false;
        switch_.ShowActive(false);
    } else if (id == kIntervalTimer) {
        IntervalTick();
    }
}

LRESULT FLogger::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == MSG_CLOSE_LOGGER) {
        EndModal(kModalClosed);
        return 0;
    }
    return FHiddenForm::WndProc(message, wParam, lParam);
}
