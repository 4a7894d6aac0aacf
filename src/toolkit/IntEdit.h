// Edits for one 64-bit integer, changed by typing, the wheel, up-down buttons, a list or a digit roller.
//
// The text is only a view of the value. What is typed becomes the value when it is committed: by Return, by
// the loss of the focus, or by a step.
#pragma once

#include "toolkit/IntRange.h"
#include "toolkit/TmyEdit.h"
#include "toolkit/TmyFloatingSelection.h"
#include "toolkit/TmyFloatingSelection2.h"
#include "toolkit/Tmy_Edit.h"
#include "toolkit/UpDown.h"

enum class DisplayMode { Decimal, LowerHex, UpperHex };

enum class SpinType {
    None,
    NarrowUpDown,
    WideUpDown,  // with a drag handle
    List,        // a button that opens a list of values
    Roller,      // Shift and a mouse move open the digit roller
};

// The rules of both twins. `Edit` is Tmy_Edit or TmyEdit, and `Spin` the up-down of the same kind.
template <class Edit, class Spin>
class IntEdit : public Edit {
public:
    ~IntEdit() override;

    // Clamped to the range.
    void SetValue(int64_t value);
    int64_t GetValue() const { return value_; }
    // Makes the typed text the value. One that is no number is replaced by the value's own.
    void Commit();

    // Each takes the other limit and the value along when it passes them. 0 to 0 means no limits.
    void SetMin(int64_t minimum);
    void SetMax(int64_t maximum);
    IntRange GetRange() const { return range_; }
    // Of one notch or press.
    void SetStep(int64_t step) { step_ = step; }
    // The distance of the list's rows, in steps. 0: automatic.
    void SetListStep(int32_t steps) { listStep_ = steps; }

    // Also sets the suffix: "h", or none.
    void SetHexMode(DisplayMode mode);
    virtual void SetSuffixChars(const char* suffix) { this->SetSuffix(suffix); }
    virtual TmyString Format(int64_t value) const;
    virtual int64_t Parse(const TmyString& text);

    // The buttons are siblings at the edit's right edge, which follow it and go with it.
    void SetSpinType(SpinType type);
    Spin* SpinControl() const { return spin_.Get(); }
    Tmy_Btn2* DropButton() const { return dropButton_.Get(); }
    // While the edit has the focus, only its own button may ask for it.
    void ShowValueList(const TmyControl* sender = nullptr);

    void Enable(bool enable) override;
    void Show(bool show) override;
    void SetTextColor(COLORREF color) override;

    // An open pop-up gets these four in the edit's place.
    void MouseEvent(const MouseInput& input) override;
    void KeyDownEvent(VirtualKey key, KeyFlags flags) override;
    void KeyUpEvent(VirtualKey key, KeyFlags flags) override;
    void CharEvent(CharCode& code, KeyFlags flags) override;
    void MouseWheel(int steps, MouseKeys keys, TmyControl* origin) override;

    // The value has changed. Edit::OnChange tells of every change of the text.
    TmyEvent<void(TmyControl* sender)> OnChange;
    // Just before the pop-up shows.
    TmyEvent<void(TmyControl* sender, TmyFloatingSelection* list)> OnListPopup;
    TmyEvent<void(TmyControl* sender, TmyFloatingSelection2* roller)> OnRollerPopup;
    // These two may change the result.
    TmyEvent<void(TmyControl* sender, int64_t value, TmyString& text)> OnFormat;
    TmyEvent<void(TmyControl* sender, const TmyString& text, int64_t& value)> OnParse;

protected:
    using Edit::Edit;

    // For the twin's constructor.
    void SetUp(DisplayMode mode, int64_t value, IntRange range, SpinType spinType);
    // An up-down that steps this edit.
    virtual Spin* CreateSpin(bool withHandle) = 0;
    // When the focus is handed on, whether it goes past this ancestor.
    virtual bool PassesFocusOn(const TmyControl& ancestor) const = 0;

    virtual void ValueChanged() { OnChange(this); }
    virtual void OpenRoller(TmyFloatingSelection2* roller);

    void MouseMove(MouseKeys keys, int x, int y) override;
    void Char(CharCode& code, KeyFlags flags) override;
    void FocusChanged(bool gained) override;
    void AdjustBounds(int& x, int& y, int& width, int& height) override;

private:
    bool Accepts(CharCode code) const;
    void EndTyping(CharCode code, KeyFlags flags);
    void HandFocusOn();

    void AddUpDown(bool wide);
    void AddDropButton();
    TmyControl* Buttons() const;
    void PlaceButtons(const RECT& edit);

    FloatingWindow* OpenPopup() const;
    TmyString RowText(int64_t value);

    int64_t value_ = 0;
    IntRange range_;
    DisplayMode mode_ = DisplayMode::Decimal;
    int64_t step_ = 1;
    int64_t listStep_ = 0;
    bool rollerMode_ = false;

    OwnedControl<Spin> spin_;
    OwnedControl<Tmy_Btn2> dropButton_;
    OwnedControl<TmyFloatingSelection> list_;
    OwnedControl<TmyFloatingSelection2> roller_;
};

extern template class IntEdit<Tmy_Edit, Tmy_UpDown>;
extern template class IntEdit<TmyEdit, TmyUpDown>;

class Tmy_IntEdit : public IntEdit<Tmy_Edit, Tmy_UpDown> {
public:
    Tmy_IntEdit(TmyControl* parent, int x, int y, int width, int height, DisplayMode mode, int64_t value,
                int64_t minimum, int64_t maximum, bool rightAligned, SpinType spinType);

private:
    Tmy_UpDown* CreateSpin(bool withHandle) override;
    bool PassesFocusOn(const TmyControl& ancestor) const override;
};

// On a native edit window.
class TmyIntEdit : public IntEdit<TmyEdit, TmyUpDown> {
public:
    TmyIntEdit(HWND parentWindow, int x, int y, int width, int height, DisplayMode mode, int64_t value,
               int64_t minimum, int64_t maximum, bool rightAligned, SpinType spinType);

private:
    void FocusChanged(bool gained) override;
    TmyUpDown* CreateSpin(bool withHandle) override;
    bool PassesFocusOn(const TmyControl& ancestor) const override;
};
