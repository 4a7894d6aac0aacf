// The controls that the panels of the packet filter, the logger and the recorder have in common.
#pragma once

#include "forms/FormLook.h"
#include "forms/WgtCheckBox.h"
#include "toolkit/Tmy_Edit.h"

class FMainWnd;

// The rows below the light and the path.
inline constexpr int kToolCheckBoxY = 49;
inline constexpr int kToolTypeY = 74;
// The buttons at the bottom start so far above the panel's edge.
inline constexpr int kToolButtonRise = 25;

// The light with the panel's caption, and its "Enable" button.
class ToolSwitch {
public:
    void Create(Tmy_Panel* panel, const TmyString& caption, std::function<void()> onClick);

    // Sets the button without a click.
    void SetChecked(bool on) { button_->SetChecked(on); }
    // Yellow while the button is down, else blue.
    void ShowIdle();
    // Red: the two phases of blinking.
    void ShowActive(bool glowing);

private:
    WgtLed* led_ = nullptr;
    Tmy_Btn2* button_ = nullptr;
};

// A caption, an edit for a path, and a "..." button that opens one of the system's dialogs.
class PathField {
public:
    // Runs the dialog, and returns the choice or else the empty string.
    using Dialog = std::function<std::string()>;
    using Handler = std::function<void(const std::string& path)>;

    void Create(Tmy_Panel* panel, const TmyString& caption, FMainWnd& owner, Dialog dialog, Handler onChosen);

    std::string GetText() const { return edit_->GetText().CStr(); }
    void SetText(const std::string& path) { edit_->SetText(path); }
    void Enable(bool enable);
    // Where the edit begins, for the controls below to line up with.
    int Left() const { return edit_->GetLeft() + 1; }

private:
    Tmy_Edit* edit_ = nullptr;
    Tmy_Btn2* button_ = nullptr;
};

WgtCheckBox* AddFilterCheckBox(Tmy_Panel* panel, int x, bool checked,
                               std::function<void(bool checked)> onChange);
void AddTypeLabel(Tmy_Panel* panel);
