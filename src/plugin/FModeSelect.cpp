/*
 * Keeps the enabled standards as a bit mask and mirrors it in the two buttons, the stored settings
 * and, through the owner, the decoder. A click and a peer's mask both go through ApplyModeBit,
 * which acts only on a bit that changes. The standard being heard is tracked apart from the mask
 * and affects only a button's colour and the label. CreateControls must come before the calls that
 * switch or show a mode, since they use the controls it creates.
 */
#include "plugin/FModeSelect.h"

#include "forms/Settings.h"
#include "plugin/FMainWnd.h"

namespace {

// Stored settings have this spelling.
constexpr char kMaskSetting[] = "EbabledMask";
constexpr Standard kModes[] = {Standard::P25, Standard::FmPassThrough};
constexpr COLORREF kActiveColor = 0xC1FCAB;

constexpr uint32_t BitOf(Standard mode) {
    return 1u << static_cast<int>(mode);
}

}  // namespace

FModeSelect::FModeSelect(FMainWnd& owner)
    : owner_(owner),
      mask_(Settings(owner_.SettingsKey())
                .ReadInt(kMaskSetting, BitOf(Standard::P25) | BitOf(Standard::FmPassThrough))) {}

void FModeSelect::SaveMask() const {
    Settings(owner_.SettingsKey()).WriteInt(kMaskSetting, static_cast<int32_t>(mask_));
}

void FModeSelect::CreateControls(Tmy_Panel* panel) {
    apcoButton_ = AddButton(panel, "APCO", 5, 5, [this] { OnModeButton(Standard::P25); });
    fmButton_ = AddButton(panel, "FM", 70, 5, [this] { OnModeButton(Standard::FmPassThrough); });
    Tmy_Label* caption = AddLabel(panel, "Active", 0, 0);
    caption->Move(panel->GetWidth() - 130 - caption->GetWidth(), 8);
    modeLabel_ = AddValueLabel(panel, RectAt(panel->GetWidth() - 125, 5, 120, 20));
    ClearActive();
}

void FModeSelect::ApplyInitialMask() {
    for (const Standard mode : kModes) {
        // The bits are already in mask_, so ApplyModeBit would see no change here; AddMode is
        // called directly to check the button and tell the decoder.
        if (mask_ & BitOf(mode)) {
            AddMode(mode);
        }
    }
}

void FModeSelect::ApplyRemoteMask(uint32_t mask) {
    for (const Standard mode : kModes) {
        ApplyModeBit(mask, mode);
    }
    // The loop has changed only the bits of kModes; this takes over the others as well.
    mask_ = mask;
    SaveMask();
}

void FModeSelect::PushMask() {
    for (const Standard mode : kModes) {
        if (mask_ & BitOf(mode)) {
            owner_.AddStandard(mode);
        } else {
            owner_.RemoveStandard(mode);
        }
    }
}

void FModeSelect::OnModeButton(Standard mode) {
    // The complement flips every bit, but only this mode's is looked at: with both standards on, a
    // click on FM finds its bit cleared and removes it.
    ApplyModeBit(~mask_, mode);
}

void FModeSelect::ApplyModeBit(uint32_t newMask, Standard mode) {
    // With mask_ at binary 01 and newMask at 10, the upper bit is added and the lower one removed.
    // Equal bits do nothing.
    if (newMask & ~mask_ & BitOf(mode)) {
        AddMode(mode);
    } else if (mask_ & ~newMask & BitOf(mode)) {
        RemoveMode(mode);
    }
}

void FModeSelect::AddMode(Standard mode) {
    ButtonOf(mode)->SetChecked(true);
    // The mask changes before the owner is told, because a connected client sends the server this
    // very mask.
    mask_ |= BitOf(mode);
    owner_.AddStandard(mode);
    // FM can be active while its button is off, and is then not shown. Forgetting it here lets the
    // next SetActive show it, where it would otherwise return early.
    if (active_ == mode) {
        ClearActive();
    }
}

void FModeSelect::RemoveMode(Standard mode) {
    ButtonOf(mode)->SetChecked(false);
    mask_ &= ~BitOf(mode);
    owner_.RemoveStandard(mode);
    if (active_ == mode || mask_ == 0) {
        ClearActive();
    }
}

void FModeSelect::SetActive(Standard mode) {
    if (active_ == mode) {
        return;
    }
    ClearActive();
    active_ = mode;
    if (mode == Standard::P25) {
        ShowActive(apcoButton_, "APCO");
    } else if (fmButton_->IsChecked()) {
        ShowActive(fmButton_, "FM");
    }
}

void FModeSelect::ClearActive() {
    // The first call comes from CreateControls, when no mode is active yet and no button needs its
    // style restored.
    if (active_) {
        ButtonOf(*active_)->Palette().Assign(StyleButtons);
    }
    active_.reset();
    modeLabel_->SetText("None");
}

void FModeSelect::ShowActive(Tmy_Btn2* button, const TmyString& name) {
    button->SetFieldColor(kActiveColor);
    modeLabel_->SetText(name);
}
