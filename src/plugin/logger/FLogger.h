// The call logger and its panel on the Decoder page. UI thread only.
#pragma once

#include "forms/FHiddenForm.h"
#include "plugin/ToolControls.h"
#include "plugin/logger/LineSelector.h"
#include "plugin/logger/LogFile.h"

class Tmy_ComboBox;
class Tmy_IntEdit;

class FLogger : public FHiddenForm {
public:
    explicit FLogger(FMainWnd& owner);
    ~FLogger() override;

    // Takes the panel over.
    void CreateControls(Tmy_Panel* panel);
    void EnableFilterOption(bool enable) { filterBox_->Enable(enable); }

    void OnCallRecord(bool denied, RecordFields fields);

protected:
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Timer(TimerId id) override;

private:
    void CreateTypeRow();
    void OnEnableClick();
    std::string OnBrowseClick() const;
    void OnFileChosen(const std::string& name);
    void OnIntervalChange();
    void ApplyType();
    void RestartIntervalTimer();

    const std::string& GetFileName();
    bool CanOpen() const { return LogFile::CanOpen(fileField_.GetText()); }
    bool OpenFile();
    void CloseFile();
    void WriteLine(const std::string& line);
    void IntervalTick();

    FMainWnd& owner_;
    std::string fileName_;
    bool usePacketFilter_;
    bool enabled_;
    int32_t intervalSeconds_;

    LogFile file_;
    LineSelector selector_{LogType::Call};
    bool glowing_ = false;  // the blink timer runs

    ToolSwitch switch_;
    PathField fileField_;
    WgtCheckBox* filterBox_ = nullptr;
    Tmy_ComboBox* typeBox_ = nullptr;
    Tmy_IntEdit* intervalEdit_ = nullptr;
    OwnedControl<Tmy_Panel> panel_;  // the first to go, so that no handler outlives the members
};
