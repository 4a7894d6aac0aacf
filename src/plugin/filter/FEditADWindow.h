// The modal dialog in which the user composes one rule. ShowModal gives IDOK when there is one to fetch.
#pragma once

#include "plugin/RecordText.h"
#include "plugin/filter/RuleText.h"
#include "toolkit/TmyComponent.h"

class FDiagView;
class TmyIntEdit;
class Tmy_ComboBox;
class WgtCheckBox;

class FEditADWindow : public TmyComponent {
public:
    // It starts with the identities of the latest call that the page has shown.
    FEditADWindow(HWND owner, const FDiagView& view);

    void SetRule(const Rule& rule);
    const Rule& GetRule() const { return rule_; }

protected:
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    struct IdField {
        TmyIntEdit* edit;
        WgtCheckBox* used;
    };

    void CreateControls();
    IdField CreateIdField(size_t index);
    void InitFields();
    IdValues IdsOfPanel(RecordType type) const;
    void ShowIds(const IdValues& values);
    void OnLoadClick();
    void OnButtonClick(int result);

    const FDiagView& view_;
    Rule rule_;
    std::array<IdField, kIdKeys.size()> fields_{};
    Tmy_ComboBox* actionBox_ = nullptr;
};
