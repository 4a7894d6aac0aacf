#include "plugin/FApcoNetDlg.h"

#include "forms/FormLook.h"

namespace {

constexpr SIZE kClientSize{355, 95};
constexpr int kButtonY = 65;
constexpr int kGroupGap = 25;

int32_t TypedValue(Tmy_IntEdit* edit) {
    edit->Commit();
    return static_cast<int32_t>(edit->GetValue());
}

}  // namespace

FApcoNetDlg::FApcoNetDlg(const NetIdentifiers& ids)
    : TmyComponent("Identifiers", kDialogStyle, 0, 0, 0, kClientSize.cx, kClientSize.cy, nullptr), ids_(ids) {
    StyleDialog(*this);
    SetClientSize(kClientSize.cx, kClientSize.cy);
    wacn_ = AddHexEdit("WACN", 5, 60, 5, ids.wacn);
    systemId_ = AddHexEdit("System ID", wacn_->Bounds().right + kGroupGap, 36, 3, ids.systemId);
    colorCode_ = AddHexEdit("Color code", systemId_->Bounds().right + kGroupGap, 36, 3, ids.colorCode);
    AddButton(this, "Ok", kClientSize.cx - 70, kButtonY, [this] { OnOk(); });
    AddButton(this, "Cancel", kClientSize.cx - 135, kButtonY, [this] { EndModal(IDCANCEL); });
}

Tmy_IntEdit* FApcoNetDlg::AddHexEdit(const char* caption, int x, int width, int digits, int32_t value) {
    const Tmy_Label* label = AddLabel(this, caption, x, 23);
    const int64_t maximum = (int64_t{1} << 4 * digits) - 1;
    auto* edit = new Tmy_IntEdit(this, label->Bounds().right + 5, 20, width, 20, DisplayMode::LowerHex, value,
                                 0, maximum, true, SpinType::None);
    edit->Palette().Assign(StyleEdits);
    edit->SetMaxLength(digits);
    return edit;
}

void FApcoNetDlg::OnOk() {
    ids_ = {TypedValue(wacn_), TypedValue(systemId_), TypedValue(colorCode_)};
    EndModal(IDOK);
}
