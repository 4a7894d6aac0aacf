// The Decoder page: activity lights, quality, the network's identifiers and the three call panels, and below
// them the packet filter, the logger and the recorder.
#pragma once

#include "plugin/FApco1Controls.h"
#include "plugin/FApco2Controls.h"
#include "plugin/FApcoNetControls.h"
#include "plugin/QualityAverage.h"
#include "plugin/filter/FAllowDeny.h"
#include "plugin/logger/FLogger.h"
#include "plugin/recorder/FRecorder.h"

class FDiagView : public FHiddenForm {
public:
    explicit FDiagView(FMainWnd& owner);

    void CreateControls(int pageHeight);
    void ShowPage(bool show);

    void OnCallRecord(RecordFields fields);
    void AddQuality(int percent);
    void SetCodecState(bool ready) { codecLight_->SetOn(ready); }
    void ShowSelectedSlot(int slot);

    // What a call panel shows. RecordType::None stands for the panel of the latest record.
    std::string GetTgidText(RecordType type) const { return TextOf(type, &FDiagPanel::GetTgidText); }
    std::string GetSidText(RecordType type) const { return TextOf(type, &FDiagPanel::GetSidText); }
    std::string GetDidText(RecordType type) const { return TextOf(type, &FDiagPanel::GetDidText); }

    FApcoNetControls& NetControls() { return netControls_; }
    FRecorder& Recorder() { return recorder_; }
    FLogger& Logger() { return logger_; }
    FAllowDeny& Filter() { return filter_; }
    // Has the "Use packet filter" check boxes follow the filter's switch.
    void EnableFilterOptions();

protected:
    void Timer(TimerId id) override;

private:
    // What a record's kind says is on the air.
    struct Activity {
        bool voice = false;
        bool data = false;
        bool trunking = false;
    };

    static std::optional<Activity> ActivityOf(std::string_view kind);

    void CreateStatusRow();
    void CreateToolPanels(int top);
    FDiagPanel* PanelOf(RecordType type) const;
    std::string TextOf(RecordType type, std::string (FDiagPanel::*getText)() const) const;
    void SetFdmaKind(std::string_view kind);
    void SetSlotKind(std::string_view kind, int slot);
    void ShowActivity(Activity activity);

    FMainWnd& owner_;
    FRecorder recorder_;
    FLogger logger_;
    FAllowDeny filter_;
    FApcoNetControls netControls_;
    std::unique_ptr<FApco1Controls> fdma_;
    std::array<std::unique_ptr<FApco2Controls>, 2> tdma_;

    Tmy_Panel* page_ = nullptr;
    WgtLed* codecLight_ = nullptr;
    WgtLed* voiceLight_ = nullptr;
    WgtLed* dataLight_ = nullptr;
    WgtLed* trunkingLight_ = nullptr;
    TmyProgressBar* qualityBar_ = nullptr;

    RecordType lastRecordType_ = RecordType::None;
    std::array<Activity, 2> slotActivity_;
    QualityAverage quality_{GetTickCount()};
};
