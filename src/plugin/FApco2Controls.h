// The call panel of one Phase 2 time slot. Its "Activate" button is down while that slot's voice is played.
#pragma once

#include "plugin/FDiagPanel.h"

class FMainWnd;

class FApco2Controls : public FDiagPanel {
public:
    // `slot` is 0 or 1.
    FApco2Controls(TmyControl* parent, const RECT& bounds, FMainWnd& owner, int slot);

    void SetState(State state) override;
    void Update(RecordFields fields) override;

    void OnActivate();
    void ShowSelectedSlot(int slot) { activate_->SetChecked(slot == slot_); }

private:
    FMainWnd& owner_;
    int slot_;
    Tmy_Btn2* activate_;
    // Records in a row that named nobody. An idle slot goes on sending them.
    int missCount_ = 0;
};
