/*
 * Keeps the network's three identifiers, loading them from the settings on construction and
 * writing them back on destruction. In between they change in two ways: records overwrite them
 * while Auto is on, and the Edit dialog replaces them on OK. Both buttons have the owner push the
 * identifiers on, whereas a record changes only the stored values and the fields.
 */
#include "plugin/FApcoNetControls.h"

#include <cstdlib>

#include "forms/Settings.h"
#include "plugin/FApcoNetDlg.h"
#include "plugin/FMainWnd.h"

FApcoNetControls::FApcoNetControls(FMainWnd& owner) : FHiddenForm(owner.Window()), owner_(owner) {
    const Settings settings(owner_.SettingsKey());
    auto_ = settings.ReadBool("NetIdsAuto", true);
    ids_ = {settings.ReadInt("NetWacn", 0), settings.ReadInt("NetSystemId", 0), settings.ReadInt("NetCc", 0)};
}

FApcoNetControls::~FApcoNetControls() {
    Settings settings(owner_.SettingsKey());
    settings.WriteInt("NetIdsAuto", auto_);
    settings.WriteInt("NetWacn", ids_.wacn);
    settings.WriteInt("NetSystemId", ids_.systemId);
    settings.WriteInt("NetCc", ids_.colorCode);
}

void FApcoNetControls::CreateControls(Tmy_Panel* holder) {
    const int width = holder->GetWidth();
    const auto columns = ValueColumns(width);
    AddLabel(holder, "Identifiers", 5, 5);
    wacn_.Create(kFirstValueRowY, "WACN", holder, columns[0], 7);
    systemId_.Create(kFirstValueRowY, "System ID", holder, columns[1], 5);
    colorCode_.Create(kFirstValueRowY, "Color code", holder, columns[2], 5);

    const int buttonY = holder->GetHeight() - 25;
    autoButton_ = AddButton(
        holder, "Auto", width - 93, buttonY, [this] { OnAuto(); }, 40);
    AddButton(
        holder, "Edit", width - 48, buttonY, [this] { OnEdit(); }, 40);
    SetAuto(auto_);
    Show(ids_);
}

void FApcoNetControls::OnRecord(RecordFields fields) {
    // The record gives decimal text and the field shows hexadecimal: "255" is stored as 255 and
    // shown as ff. A key that the record lacks leaves its value alone, and text that is no number
    // counts as 0.
    const auto follow = [fields](std::string_view key, int32_t& value, ValueField& field) {
        if (const auto text = FindValue(fields, key)) {
            value = std::atoi(text->c_str());
            field.ShowHex(value);
        }
    };
    if (auto_) {
        follow("Wacn", ids_.wacn, wacn_);
        follow("System ID", ids_.systemId, systemId_);
        follow("Cc", ids_.colorCode, colorCode_);
    }
}

void FApcoNetControls::Show(const NetIdentifiers& ids) {
    wacn_.ShowHex(ids.wacn);
    systemId_.ShowHex(ids.systemId);
    colorCode_.ShowHex(ids.colorCode);
}

// Uses autoButton_, so CreateControls must have run before.
void FApcoNetControls::SetAuto(bool on) {
    auto_ = on;
    autoButton_->SetChecked(on);
}

void FApcoNetControls::OnAuto() {
    SetAuto(!auto_);
    owner_.PushNetIds();
}

void FApcoNetControls::OnEdit() {
    // Messages still arrive while the dialog runs, so a second click on Edit can get here and is
    // ignored.
    if (dialog_) {
        return;
    }
    const OwnedControl dialog(new FApcoNetDlg(ids_));
    dialog_ = dialog.Get();
    CenterOver(*dialog, owner_.Window());
    // The panel may be destroyed during ShowModal, so self is tested before a member is touched
    // again.
    const ControlRef self(this);
    const int result = dialog->ShowModal(owner_.Window());
    if (!self) {
        return;
    }
    // Otherwise those stay that Auto mode has heard meanwhile.
    if (result == IDOK && dialog) {
        ids_ = dialog->Identifiers();
    }
    // Runs after Cancel as well, since Show may have put other identifiers into the fields
    // meanwhile.
    Show(ids_);
    owner_.PushNetIds();
}
