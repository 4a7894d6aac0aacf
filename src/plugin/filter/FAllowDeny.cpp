#include "plugin/filter/FAllowDeny.h"

#include <algorithm>

#include "forms/Settings.h"
#include "plugin/DataFolder.h"
#include "plugin/FMainWnd.h"
#include "plugin/filter/FEditADWindow.h"
#include "toolkit/TmyStringGrid.h"

namespace {

constexpr TimerId kBlinkTimer = 9;
constexpr uint32_t kBlinkMs = 300;
constexpr int kBlinkTicks = 4;

constexpr int kActionColumn = 0;
constexpr int kIdentificationColumn = 1;
constexpr int kHeaderRow = 0;

int RowOf(size_t ruleIndex) {
    return static_cast<int>(ruleIndex) + 1;
}

void AdjustCell(TmyStringGrid* grid, TmyGridCellDraw& draw) {
    if (draw.row == kHeaderRow) {
        TmyFillRect(draw.dc, draw.rect, draw.background);
        draw.borderStyle = BorderStyle::FlatShadow;
        TmyInflateRect(draw.rect, -1);
        draw.placement = Placement::Center;
    } else {
        draw.borderStyle = BorderStyle::None;
        if (draw.row != grid->GetSelectedRow()) {
            draw.background = kMidnightBlue;
        }
    }
}

}  // namespace

FAllowDeny::FAllowDeny(FMainWnd& owner, FDiagView& view)
    : FHiddenForm(view.Window()),
      owner_(owner),
      view_(view),
      file_(DataPath("PacketFilter_" + owner.GetReceiverSerial() + ".txt")) {
    Load();
}

// ---- The rules

void FAllowDeny::Load() {
    RebuildRules(file_.Load());
    enabled_ = Settings(owner_.SettingsKey()).ReadBool("AdEnable", false);
}

void FAllowDeny::Save() const {
    file_.Save(GetRules());
    Settings(owner_.SettingsKey()).WriteInt("AdEnable", enabled_);
}

void FAllowDeny::RebuildRules(const std::vector<std::string>& texts) {
    rules_.clear();
    for (const std::string& text : texts) {
        if (auto rule = ParseRule(text)) {
            rules_.push_back(std::move(*rule));
        }
    }
}

std::vector<std::string> FAllowDeny::GetRules() const {
    std::vector<std::string> texts;
    std::ranges::transform(rules_, std::back_inserter(texts), FormatRule);
    return texts;
}

void FAllowDeny::SetRules(const std::vector<std::string>& rules, bool enabled) {
    RebuildRules(rules);
    SetSwitch(enabled);
    FillGrid();
    RulesChanged();
}

void FAllowDeny::RulesChanged() {
    UpdateButtons();
    owner_.PushFilterRules();
}

// ---- The panel

void FAllowDeny::CreateControls(Tmy_Panel* panel) {
    panel_.Reset(panel);
    CreateGrid();
    const int y = panel->GetHeight() - kToolButtonRise;
    AddButton(panel, "Add", 5, y, [this] { OnAddClick(); });
    editButton_ = AddButton(panel, "Edit", 70, y, [this] { OnEditClick(); });
    deleteButton_ = AddButton(panel, "Delete", 135, y, [this] { OnDeleteClick(); });
    switch_.Create(panel, "Packet filter", [this] { OnEnableClick(); });

    SetSwitch(enabled_);
    FillGrid();
    UpdateButtons();
    grid_->OnRowSelected = [this](TmyStringGrid*) { UpdateButtons(); };
}

void FAllowDeny::CreateGrid() {
    grid_ = new TmyStringGrid(
        panel_.Get(), 5, 24, panel_->GetWidth() - 10, panel_->GetHeight() - 60,
        {.columns = 2, .rows = 1, .columnWidth = 55, .headerRow = true, .cellFrames = true});
    StyleStringGrid(grid_);
    const auto setUpColumn = [this](int column, const char* caption, int width, Placement placement) {
        grid_->SetCell(kHeaderRow, column, caption);
        grid_->SetColumnWidth(column, width);
        grid_->SetColumnAlign(column, placement);
    };
    setUpColumn(kActionColumn, "Action", 45, Placement::Center);
    setUpColumn(kIdentificationColumn, "Identification", 225, Placement::MiddleLeft);
    grid_->OnDrawCell = AdjustCell;
}

void FAllowDeny::FillGrid() {
    grid_->SetRowCount(RowOf(rules_.size()));
    for (size_t i = 0; i < rules_.size(); ++i) {
        ShowRule(i);
    }
}

void FAllowDeny::ShowRule(size_t index) {
    grid_->SetCell(RowOf(index), kActionColumn, rules_[index].action);
    grid_->SetCell(RowOf(index), kIdentificationColumn, rules_[index].identification);
}

std::optional<size_t> FAllowDeny::SelectedRule() const {
    const int row = grid_->GetSelectedRow();
    return row > kHeaderRow && row < RowOf(rules_.size()) ? std::optional<size_t>(row - 1) : std::nullopt;
}

void FAllowDeny::UpdateButtons() {
    editButton_->Enable(SelectedRule().has_value());
    deleteButton_->Enable(SelectedRule().has_value());
}

void FAllowDeny::OnAddClick() {
    const std::optional<Rule> rule = RunEditor(std::nullopt);
    if (rule && std::ranges::find(rules_, *rule) == rules_.end()) {
        rules_.push_back(*rule);
        grid_->InsertRow();
        ShowRule(rules_.size() - 1);
        RulesChanged();
    }
}

void FAllowDeny::OnEditClick() {
    const std::optional<size_t> index = SelectedRule();
    if (!index) {
        return;
    }
    const Rule old = rules_[*index];
    const std::optional<Rule> rule = RunEditor(old);
    // A networking client may have replaced the list meanwhile.
    if (rule && *index < rules_.size() && rules_[*index] == old) {
        rules_[*index] = *rule;
        ShowRule(*index);
        RulesChanged();
    }
}

void FAllowDeny::OnDeleteClick() {
    if (const std::optional<size_t> index = SelectedRule()) {
        rules_.erase(rules_.begin() + static_cast<std::ptrdiff_t>(*index));
        grid_->DeleteRow(RowOf(*index));
        RulesChanged();
    }
}

void FAllowDeny::OnEnableClick() {
    SetSwitch(!enabled_);
    owner_.SetFilterEnabled(enabled_);
    view_.EnableFilterOptions();
}

// None when cancelled. The main window, and this form with it, may then be gone.
std::optional<Rule> FAllowDeny::RunEditor(const std::optional<Rule>& shown) {
    if (editor_) {
        return std::nullopt;
    }
    const OwnedControl editor(new FEditADWindow(owner_.Window(), view_));
    editor_ = editor.Get();
    if (shown) {
        editor->SetRule(*shown);
    }
    const bool composed = editor->ShowModal(owner_.Window()) == IDOK && editor;
    return composed ? std::optional(editor->GetRule()) : std::nullopt;
}

void FAllowDeny::CloseEditor() {
    if (editor_) {
        SendMessageA(editor_->Window(), MSG_CLOSE_RULE_EDITOR, 0, 0);
    }
}

// ---- The light

void FAllowDeny::SetSwitch(bool on) {
    enabled_ = on;
    switch_.SetChecked(on);
    StopBlinking();
}

void FAllowDeny::FlashHit() {
    // A hit while it blinks only makes it blink for longer.
    if (enabled_ && std::exchange(blinkTicksLeft_, kBlinkTicks) == 0) {
        blinkPhase_ = true;
        switch_.ShowActive(blinkPhase_);
        StartTimer(kBlinkTimer, kBlinkMs);
    }
}

void FAllowDeny::Timer(TimerId id) {
    if (id != kBlinkTimer) {
        return;
    }
    if (--blinkTicksLeft_ > 0) {
        blinkPhase_ = !blinkPhase_;
        switch_.ShowActive(blinkPhase_);
    } else {
        StopBlinking();
    }
}

void FAllowDeny::StopBlinking() {
    StopTimer(kBlinkTimer);
    blinkTicksLeft_ = 0;
    switch_.ShowIdle();
}
