// The packet filter's rules and its panel on the Decoder page. Every change goes to the decoder at once, and
// to the rule file in the end. UI thread only.
#pragma once

#include "forms/FHiddenForm.h"
#include "plugin/ToolControls.h"
#include "plugin/filter/RuleFile.h"
#include "plugin/filter/RuleText.h"

class FDiagView;
class FEditADWindow;
class TmyStringGrid;

struct PacketFilterState {
    std::vector<std::string> rules;
    bool enabled;
};

class FAllowDeny : public FHiddenForm {
public:
    FAllowDeny(FMainWnd& owner, FDiagView& view);
    ~FAllowDeny() override { Save(); }

    // Takes the panel over.
    void CreateControls(Tmy_Panel* panel);

    std::vector<std::string> GetRules() const;
    bool IsFilterEnabled() const { return enabled_; }
    PacketFilterState GetState() const { return {GetRules(), enabled_}; }
    // A networking client's.
    void SetRules(const std::vector<std::string>& rules, bool enabled);

    // A record has been denied.
    void FlashHit();
    void CloseEditor();

protected:
    void Timer(TimerId id) override;

private:
    void Load();
    void Save() const;
    void RebuildRules(const std::vector<std::string>& texts);

    void CreateGrid();
    void FillGrid();
    void ShowRule(size_t index);
    std::optional<size_t> SelectedRule() const;
    void UpdateButtons();
    void RulesChanged();
    void SetSwitch(bool on);
    void StopBlinking();

    std::optional<Rule> RunEditor(const std::optional<Rule>& shown);
    void OnAddClick();
    void OnEditClick();
    void OnDeleteClick();
    void OnEnableClick();

    FMainWnd& owner_;
    FDiagView& view_;
    RuleFile file_;
    std::vector<Rule> rules_;  // one for each row of the grid below its header
    bool enabled_ = false;

    int blinkTicksLeft_ = 0;
    bool blinkPhase_ = false;

    ControlRef<FEditADWindow> editor_;  // while it runs
    ToolSwitch switch_;
    TmyStringGrid* grid_ = nullptr;
    Tmy_Btn2* editButton_ = nullptr;
    Tmy_Btn2* deleteButton_ = nullptr;
    OwnedControl<Tmy_Panel> panel_;  // the first to go, so that no handler outlives the members
};
