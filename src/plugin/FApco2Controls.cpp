/*
 * Shows the calls of one time slot and offers a button that selects this slot in the main window.
 * The selection goes through the owner, and ShowSelectedSlot then sets the button. Update greys
 * the fields after a run of records that name no party.
 */
#include "plugin/FApco2Controls.h"

#include <algorithm>

#include "plugin/FMainWnd.h"

namespace {
// From so many on, the fields are grey.
constexpr int kStaleMisses = 6;
}  // namespace

FApco2Controls::FApco2Controls(TmyControl* parent, const RECT& bounds, FMainWnd& owner, int slot)
    : FDiagPanel(parent, slot == 0 ? "TDMA 1" : "TDMA 2", bounds), owner_(owner), slot_(slot) {
    const int columnWidth = (panel_->GetWidth() - kLightWidth) / 2;
    const int left = kLightWidth + columnWidth - 5;
    const int right = left + columnWidth;
    tgid_.Create(kFirstValueRowY, "TGID", panel_, left, 5);
    sid_.Create(kFirstValueRowY, "SID", panel_, right, 8);
    did_.Create(kSecondRowY, "DID", panel_, left, 8);
    mfid_.Create(kSecondRowY, "MFID", panel_, right, 4);
    algid_.Create(kSecondRowY + ValueField::kHeight + 5, "ALGID", panel_, right, 12, ValueField::Pitch::Wide);
    activate_ = AddButton(panel_, "Activate", 5, panel_->GetHeight() - 25, [this] { OnActivate(); });
    ShowSelectedSlot(0);
}

void FApco2Controls::SetState(State state) {
    // The base's hold timer also arrives here through the virtual call. When the second slot falls
    // idle, the selection goes back to the first.
    if (state == State::Idle) {
        missCount_ = 0;
        if (slot_ == 1) {
            owner_.SelectTimeslot(0);
        }
    }
    FDiagPanel::SetState(state);
}

void FApco2Controls::Update(RecordFields fields) {
    FDiagPanel::Update(fields);
    const bool namesAParty =
        FindValue(fields, "TGID") || FindValue(fields, "SID") || FindValue(fields, "DID");
    // The count stops at 6: five records without a party leave the fields enabled, the sixth greys
    // them, and one with a TGID, SID or DID sets it back to 0.
    missCount_ = namesAParty ? 0 : std::min(missCount_ + 1, kStaleMisses);
    for (ValueField* field : CommonFields()) {
        field->Enable(missCount_ < kStaleMisses);
    }
}

void FApco2Controls::OnActivate() {
    owner_.SelectTimeslot(slot_);
}
