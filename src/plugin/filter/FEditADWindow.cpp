#include "plugin/filter/FEditADWindow.h"

#include "forms/FormLook.h"
#include "forms/Messages.h"
#include "forms/WgtCheckBox.h"
#include "plugin/FDiagView.h"
#include "toolkit/IntEdit.h"
#include "toolkit/Tmy_ComboBox.h"

namespace {

constexpr SIZE kClientSize{353, 110};
constexpr int kMargin = 5;
constexpr int kColumnPitch = 91;
constexpr int kFieldY = 25;
constexpr int kFieldHeight = 20;
constexpr int kEditWidth = 60;
constexpr int kButtonY = 80;

struct IdLimits {
    int64_t maximum;
    uint32_t digits;
};
constexpr std::array<IdLimits, kIdKeys.size()> kIdLimits = {{{0xFFFF, 5}, {0xFFFFFF, 8}, {0xFFFFFF, 8}}};

constexpr std::array kCallPanels = {RecordType::Fdma, RecordType::Tdma1, RecordType::Tdma2};
// Where the next "Load" looks first, in whichever editor.
size_t nextCallPanel = 0;

constexpr int ColumnLeft(size_t column) {
    return kMargin + static_cast<int>(column) * kColumnPitch;
}

}  // namespace

FEditADWindow::FEditADWindow(HWND owner, const FDiagView& view)
    : TmyComponent("Packet filter", kDialogStyle, 0, 0, 0, kClientSize.cx, kClientSize.cy, owner),
      view_(view) {
    StyleDialog(*this);
    CreateControls();
    InitFields();
    CenterOver(*this, owner);
}

void FEditADWindow::CreateControls() {
    SetClientSize(kClientSize.cx, kClientSize.cy);
    for (size_t i = 0; i < fields_.size(); ++i) {
        fields_[i] = CreateIdField(i);
    }

    const int actionLeft = ColumnLeft(fields_.size());
    AddLabel(this, "Action", actionLeft, kMargin);
    actionBox_ = new Tmy_ComboBox(this, actionLeft, kFieldY, 50, kFieldHeight);
    StyleComboBox(actionBox_);
    actionBox_->SetTextAlign(Placement::MiddleLeft);
    actionBox_->AddItem(kDenyAction);
    actionBox_->AddItem(kAllowAction);
    actionBox_->SetItemIndex(0);

    AddButton(this, "Load", kClientSize.cx - 200, kButtonY, [this] { OnLoadClick(); });
    AddButton(this, "Cancel", kClientSize.cx - 135, kButtonY, [this] { OnButtonClick(IDCANCEL); });
    AddButton(this, "Ok", kClientSize.cx - 70, kButtonY, [this] { OnButtonClick(IDOK); });
}

FEditADWindow::IdField FEditADWindow::CreateIdField(size_t index) {
    const int left = ColumnLeft(index);
    AddLabel(this, kIdKeys[index], left, kMargin);

    auto* edit = new TmyIntEdit(Window(), left, kFieldY, kEditWidth, kFieldHeight, DisplayMode::Decimal, 0, 0,
                                kIdLimits[index].maximum, true, SpinType::None);
    edit->Palette().Assign(StyleEdits);
    edit->SetMaxLength(kIdLimits[index].digits);
    // An empty edit is no part of the rule. It must not turn into a 0 when the focus passes through.
    edit->OnFormat = [edit](TmyControl*, int64_t, TmyString& text) {
        if (edit->GetText().IsEmpty()) {
            text = "";
        }
    };
    return {edit, new WgtCheckBox(this, left + kEditWidth + 1, kFieldY, 20, " ")};
}

void FEditADWindow::InitFields() {
    ShowIds(IdsOfPanel(RecordType::None));
    for (const IdField& field : fields_) {
        field.used->SetChecked(true);
    }
}

void FEditADWindow::SetRule(const Rule& rule) {
    rule_ = rule;
    for (size_t i = 0; i < fields_.size(); ++i) {
        const std::string value = GetIdValue(kIdKeys[i], rule.identification);
        fields_[i].edit->SetText(value);
        fields_[i].used->SetChecked(!value.empty());
    }
    actionBox_->SetItemIndex(rule.action == kAllowAction ? 1 : 0);
    actionBox_->SetText(rule.action);
}

IdValues FEditADWindow::IdsOfPanel(RecordType type) const {
    return {view_.GetTgidText(type), view_.GetSidText(type), view_.GetDidText(type)};
}

void FEditADWindow::ShowIds(const IdValues& values) {
    for (size_t i = 0; i < fields_.size(); ++i) {
        fields_[i].edit->SetText(values[i]);
    }
}

void FEditADWindow::OnLoadClick() {
    for (size_t attempt = 0; attempt < kCallPanels.size(); ++attempt) {
        const IdValues values = IdsOfPanel(kCallPanels[nextCallPanel]);
        nextCallPanel = (nextCallPanel + 1) % kCallPanels.size();
        if (values != IdValues{}) {
            return ShowIds(values);
        }
    }
}

void FEditADWindow::OnButtonClick(int result) {
    IdValues values;
    for (size_t i = 0; i < fields_.size(); ++i) {
        // Rules are matched as text, so "007" has to become "7".
        fields_[i].edit->Commit();
        values[i] = fields_[i].used->IsChecked() ? fields_[i].edit->GetText().CStr() : "";
    }
    rule_ = {BuildIdentification(values), actionBox_->GetText().CStr()};
    EndModal(rule_.identification.empty() ? IDCANCEL : result);
}

LRESULT FEditADWindow::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == MSG_CLOSE_RULE_EDITOR) {
        EndModal(IDCANCEL);
        return 0;
    }
    return TmyComponent::WndProc(message, wParam, lParam);
}
