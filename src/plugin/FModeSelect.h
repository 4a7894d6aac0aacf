// The mode bar: it switches the two standards on and off, and shows which of them is being heard.
#pragma once

#include "api/ISgDecoder.h"
#include "forms/FHiddenForm.h"
#include "forms/FormLook.h"

class FMainWnd;

class FModeSelect : public FHiddenForm {
public:
    explicit FModeSelect(FMainWnd& owner);
    ~FModeSelect() override { SaveMask(); }

    void CreateControls(Tmy_Panel* panel);
    // Hands the stored choice to the decoder.
    void ApplyInitialMask();

    // A bit for each enabled Standard, numbered like it.
    uint32_t Mask() const { return mask_; }
    // A networking client's.
    void ApplyRemoteMask(uint32_t mask);
    // Tells the decoder of every standard, whether it is on or off.
    void PushMask();
    void SaveMask() const;

    std::optional<Standard> ActiveMode() const { return active_; }
    void SetActive(Standard mode);
    void ClearActive();

private:
    Tmy_Btn2* ButtonOf(Standard mode) const { return mode == Standard::P25 ? apcoButton_ : fmButton_; }
    void OnModeButton(Standard mode);
    // Switches one standard as `newMask` has it.
    void ApplyModeBit(uint32_t newMask, Standard mode);
    void AddMode(Standard mode);
    void RemoveMode(Standard mode);
    void ShowActive(Tmy_Btn2* button, const TmyString& name);

    FMainWnd& owner_;
    uint32_t mask_;
    std::optional<Standard> active_;

    Tmy_Btn2* apcoButton_ = nullptr;
    Tmy_Btn2* fmButton_ = nullptr;
    Tmy_Label* modeLabel_ = nullptr;
};
