// A windowless button in the classic, bevelled look.
//
// Buttons of one parent with the same group id are radio buttons. A toggle button is one that is alone in
// its group and allows all to be up. A button without a group is a push button.
#pragma once

#include "toolkit/ControlTimer.h"
#include "toolkit/Glyph.h"

class Tmy_Btn : public TmyControl {
public:
    static constexpr int kNoGroup = 0;

    // With a caption it is a tab stop, and Space or Return clicks it. Without one it is taken for a part of
    // another control, and leaves the focus to that.
    Tmy_Btn(const TmyString& caption, TmyControl* parent, int x, int y, int width, int height);

    void SetCaption(const TmyString& caption);
    TmyString GetText() const { return caption_; }
    void SetPlacement(Placement placement);

    void SetGlyph(Glyph glyph);
    // 0: two thirds of the inside.
    void SetGlyphSize(int pixels);
    void SetGlyphPlacement(Placement placement, POINT offset = {});
    // In both states. None: from the palette.
    void SetGlyphColor(std::optional<COLORREF> color);
    void SetCheckedGlyphColor(std::optional<COLORREF> color);

    void SetGroup(int id);
    // For the whole group.
    void SetAllowAllUp(bool allow);
    // The last checked button of a radio group refuses to be unchecked.
    void SetChecked(bool checked, bool fireClick = false);
    bool IsChecked() const { return checked_; }
    // It is enabled whenever the button becomes checked, and disabled whenever it becomes unchecked.
    void SetLinkedControl(TmyControl* control) { linked_ = control; }

    // One that is not pressable never looks pressed and never clicks; only OnRepeat fires.
    void SetPressable(bool pressable);
    bool IsPressed() const { return pressed_; }
    // Lets go without a click, and stops the repeating.
    virtual void CancelPress();

    // A click ends the dialog's modal loop with it. 0: none.
    void SetModalResult(int result) { modalResult_ = result; }
    // What follows a click; the checked state stays as it is.
    virtual void Click();
    virtual void Redraw() { Invalidate(); }

    TmyEvent<void(Tmy_Btn* sender)> OnCheckChanged;
    TmyEvent<void(Tmy_Btn* sender)> OnClick;
    // At the press, after half a second, and from then on rapidly while the button is held.
    TmyEvent<void(Tmy_Btn* sender)> OnRepeat;

protected:
    static constexpr int kRepeatDelayMs = 500;

    int Paint(HDC dc) override;
    void LButtonDown(MouseKeys keys, int x, int y) override;
    void LButtonUp(MouseKeys keys, int x, int y) override;
    void MouseMove(MouseKeys keys, int x, int y) override;
    void CaptureLost() override { CancelPress(); }
    void KeyDown(VirtualKey key, KeyFlags flags) override;
    void FocusChanged(bool gained) override;
    void EnabledChanged() override;
    void Resized() override;
    void Timer(TimerId id) override;

    virtual void PaintGlyph(HDC dc, const RECT& area);
    virtual void PaintCaption(HDC dc, const RECT& area, Placement placement, const TmyString& caption);
    void PaintFocus(HDC dc, const RECT& area) const;
    virtual COLORREF GlyphColor() const;

    // With `checking`, unchecks the rest of the group. Without, tells whether this button may be unchecked.
    virtual bool CheckGroup(bool checking);
    virtual void CheckChanged();
    virtual void StartRepeating();
    virtual void Repeat() { OnRepeat(this); }

    bool IsDown() const { return checked_ || pressed_; }
    Placement CaptionPlacement() const { return placement_; }
    std::optional<COLORREF> NormalGlyphColor() const { return glyphColor_; }

private:
    std::vector<Tmy_Btn*> RestOfGroup() const;
    void SetPressed(bool pressed);
    void Activate();
    int GlyphSize() const;

    TmyString caption_;
    Placement placement_ = Placement::Center;

    Glyph glyph_ = Glyph::None;
    int glyphSize_ = 0;
    Placement glyphPlacement_ = Placement::Center;
    POINT glyphOffset_{};
    std::optional<COLORREF> glyphColor_;
    std::optional<COLORREF> checkedGlyphColor_;

    int group_ = kNoGroup;
    bool allowAllUp_ = false;
    bool checked_ = false;
    ControlRef<> linked_;

    bool pressable_ = true;
    bool pressed_ = false;
    bool focusedByMouse_ = false;
    int modalResult_ = 0;
    ControlTimer repeatTimer_{*this};
    bool isFirstRepeat_ = false;
};
