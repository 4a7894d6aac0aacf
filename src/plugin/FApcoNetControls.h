// The panel of the network's identifiers. In Auto mode it follows the records; "Edit" lets the user type
// them.
#pragma once

#include "forms/FHiddenForm.h"
#include "forms/FormLook.h"
#include "forms/ValueField.h"
#include "plugin/NetIdentifiers.h"
#include "plugin/RecordText.h"

class FMainWnd;

class FApcoNetControls : public FHiddenForm {
public:
    explicit FApcoNetControls(FMainWnd& owner);
    ~FApcoNetControls() override;

    void CreateControls(Tmy_Panel* holder);
    void OnRecord(RecordFields fields);

    const NetIdentifiers& Identifiers() const { return ids_; }
    // Only shows them. Those that are kept and saved stay as they are.
    void Show(const NetIdentifiers& ids);

    bool IsAuto() const { return auto_; }
    void SetAuto(bool on);

private:
    using FHiddenForm::Show;

    void OnAuto();
    void OnEdit();

    FMainWnd& owner_;
    NetIdentifiers ids_;
    bool auto_;

    ValueField wacn_;
    ValueField systemId_;
    ValueField colorCode_;
    Tmy_Btn2* autoButton_ = nullptr;
    ControlRef<> dialog_;  // while it runs
};
