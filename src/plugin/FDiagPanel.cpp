/*
 * Carries what the call panels share: five value fields, a light and the idle or active state.
 * Update writes a record into the fields, and SetState lights the panel and starts the hold timer.
 * When the timer fires, it goes back through the virtual SetState, so a derived panel can add its
 * own work on falling idle.
 */
#include "plugin/FDiagPanel.h"

#include <cstdlib>

namespace {
constexpr TimerId kHoldTimer = 3;
constexpr uint32_t kHoldMs = 1000;
}  // namespace

FDiagPanel::FDiagPanel(TmyControl* parent, const TmyString& caption, const RECT& bounds)
    : panel_(AddPanel(parent, bounds)),
      light_(AddLed(panel_, caption, RectAt(3, 5, kLightWidth, 10), kLedDimBlue, kLedGreen)) {
    panel_->Enable(false);
}

void FDiagPanel::SetState(State state) {
    state_ = state;
    panel_->Enable(IsActive());
    light_->SetOn(IsActive());
    if (IsActive()) {
        StartTimer(kHoldTimer, kHoldMs);
    }
}

void FDiagPanel::Timer(TimerId id) {
    if (id == kHoldTimer) {
        // The timer would go on firing, so it is stopped after its first tick.
        StopTimer(kHoldTimer);
        SetState(State::Idle);
    }
}

void FDiagPanel::Clear() {
    for (ValueField* field : CommonFields()) {
        field->Clear();
    }
}

void FDiagPanel::Update(RecordFields fields) {
    if (!IsActive()) {
        Clear();
    }
    for (const auto& [key, field] :
         {std::pair{"TGID", &tgid_}, {"SID", &sid_}, {"DID", &did_}, {"MFID", &mfid_}}) {
        if (const auto value = FindValue(fields, key)) {
            field->SetText(*value);
        }
    }
    if (const auto algorithm = FindValue(fields, "ALGID")) {
        // The record holds the algorithm as a decimal number, which is turned into a name for
        // display.
        algid_.SetText(AlgidName(std::atoi(algorithm->c_str())));
    }
}
