#include "plugin/ToolControls.h"

#include "plugin/FMainWnd.h"

namespace {

constexpr int kMargin = 5;
constexpr int kPathY = 22;
constexpr int kPathMinX = 40;
constexpr int kBrowseWidth = 20;

// Also empty when the window has been closed meanwhile.
std::string RunSystemDialog(FMainWnd& owner, const PathField::Dialog& dialog) {
    const ControlRef window(&owner);
    const ModalLoop loop(owner.Window());
    owner.SetBrowseDialogOpen(true);
    std::string choice = dialog();
    if (!window) {
        return {};
    }
    owner.SetBrowseDialogOpen(false);
    return choice;
}

}  // namespace

void ToolSwitch::Create(Tmy_Panel* panel, const TmyString& caption, std::function<void()> onClick) {
    led_ = AddLed(panel, caption, RectAt(3, 5, 125, 14), kLedDimBlue, kLedRed);
    button_ = AddButton(panel, "Enable", panel->GetWidth() - kButtonWidth - kMargin,
                        panel->GetHeight() - kToolButtonRise, std::move(onClick));
}

void ToolSwitch::ShowIdle() {
    led_->SetOffColor(button_->IsChecked() ? kLedYellow : kLedDimBlue);
    led_->SetOn(false);
}

void ToolSwitch::ShowActive(bool glowing) {
    led_->SetOffColor(kLedRed);
    led_->SetOn(glowing);
}

void PathField::Create(Tmy_Panel* panel, const TmyString& caption, FMainWnd& owner, Dialog dialog,
                       Handler onChosen) {
    const Tmy_Label* label = AddLabel(panel, caption, kMargin, kPathY + 5);
    const int left = std::max<int>(label->Bounds().right + kMargin, kPathMinX);
    const int right = panel->GetWidth() - kBrowseWidth - kMargin;
    edit_ = new Tmy_Edit(panel, left, kPathY, right - left, 24);
    edit_->Palette().Assign(StyleEdits);

    const auto browse = [&owner, dialog = std::move(dialog), onChosen = std::move(onChosen)] {
        if (const std::string choice = RunSystemDialog(owner, dialog); !choice.empty()) {
            onChosen(choice);
        }
    };
    button_ = AddButton(panel, "...", right, kPathY + 2, browse, kBrowseWidth);
}

void PathField::Enable(bool enable) {
    edit_->Enable(enable);
    button_->Enable(enable);
}

WgtCheckBox* AddFilterCheckBox(Tmy_Panel* panel, int x, bool checked,
                               std::function<void(bool checked)> onChange) {
    auto* box = new WgtCheckBox(panel, x, kToolCheckBoxY, 100, "Use packet filter");
    box->SetChecked(checked);
    box->OnChange = [handler = std::move(onChange)](WgtCheckBox* sender) { handler(sender->IsChecked()); };
    return box;
}

void AddTypeLabel(Tmy_Panel* panel) {
    AddLabel(panel, "Type", kMargin, kToolTypeY + 3);
}
