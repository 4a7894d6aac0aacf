#include "toolkit/Tmy_Btn.h"

#include <algorithm>

#include "toolkit/TmyComponent.h"

namespace {
constexpr uint32_t kRepeatPeriodMs = 50;
// Up to this size an automatic glyph fills the whole inside.
constexpr int kTinyGlyph = 5;
}  // namespace

Tmy_Btn::Tmy_Btn(const TmyString& caption, TmyControl* parent, int x, int y, int width, int height)
    : TmyControl(parent, x, y, width, height), caption_(caption) {
    TmyRegisterType(this, TypeId::Btn, "Btn");
    SetTabStop(!caption.IsEmpty());
}

void Tmy_Btn::SetCaption(const TmyString& caption) {
    if (caption != caption_) {
        caption_ = caption;
        Invalidate();
    }
}

void Tmy_Btn::SetPlacement(Placement placement) {
    placement_ = placement;
    Invalidate();
}

void Tmy_Btn::SetGlyph(Glyph glyph) {
    glyph_ = glyph;
    Invalidate();
    if (glyph == Glyph::CheckBox) {
        SetBorderWidth(1);
    }
}

void Tmy_Btn::SetGlyphSize(int pixels) {
    glyphSize_ = pixels;
    Invalidate();
}

void Tmy_Btn::SetGlyphPlacement(Placement placement, POINT offset) {
    glyphPlacement_ = placement;
    glyphOffset_ = offset;
    Invalidate();
}

void Tmy_Btn::SetGlyphColor(std::optional<COLORREF> color) {
    glyphColor_ = color;
    SetCheckedGlyphColor(color);
}

void Tmy_Btn::SetCheckedGlyphColor(std::optional<COLORREF> color) {
    checkedGlyphColor_ = color;
    Invalidate();
}

void Tmy_Btn::SetPressable(bool pressable) {
    pressable_ = pressable;
    SetPressed(pressed_);
}

void Tmy_Btn::SetGroup(int id) {
    group_ = id;
    if (checked_) {
        CheckGroup(true);
    }
}

void Tmy_Btn::SetAllowAllUp(bool allow) {
    allowAllUp_ = allow;
    for (Tmy_Btn* other : RestOfGroup()) {
        other->allowAllUp_ = allow;
    }
}

std::vector<Tmy_Btn*> Tmy_Btn::RestOfGroup() const {
    std::vector<Tmy_Btn*> rest;
    if (group_ != kNoGroup && GetParent()) {
        for (TmyControl* sibling : GetParent()->Children()) {
            auto* button = dynamic_cast<Tmy_Btn*>(sibling);
            if (button && button != this && button->group_ == group_) {
                rest.push_back(button);
            }
        }
    }
    return rest;
}

bool Tmy_Btn::CheckGroup(bool checking) {
    if (!checking) {
        return allowAllUp_ || std::ranges::any_of(RestOfGroup(), &Tmy_Btn::IsChecked);
    }
    for (const ControlRef<Tmy_Btn>& other : RefsTo(RestOfGroup())) {
        if (other) {
            other->SetChecked(false);
        }
    }
    return true;
}

void Tmy_Btn::SetChecked(bool checked, bool fireClick) {
    if (checked == checked_ || (!checked && group_ != kNoGroup && !CheckGroup(false))) {
        return;
    }
    const ControlRef self(this);
    checked_ = checked;
    Redraw();
    if (checked) {
        CheckGroup(true);
    }
    if (self) {
        CheckChanged();
    }
    if (self && fireClick) {
        Click();
    }
}

void Tmy_Btn::CheckChanged() {
    const ControlRef self(this);
    if (linked_) {
        linked_->Enable(checked_);
    }
    if (self) {
        OnCheckChanged(this);
    }
}

void Tmy_Btn::Click() {
    if (TmyComponent* dialog = modalResult_ != 0 ? NearestComponent() : nullptr) {
        dialog->EndModal(modalResult_);
    }
    OnClick(this);
}

void Tmy_Btn::Activate() {
    const ControlRef self(this);
    if (group_ != kNoGroup) {
        SetChecked(!checked_);
    }
    if (self) {
        Click();
    }
}

void Tmy_Btn::SetPressed(bool pressed) {
    if (std::exchange(pressed_, pressed && pressable_) != (pressed && pressable_)) {
        Redraw();
    }
}

void Tmy_Btn::CancelPress() {
    SetPressed(false);
    repeatTimer_.Stop();
}

void Tmy_Btn::StartRepeating() {
    isFirstRepeat_ = true;
    repeatTimer_.Start(kRepeatDelayMs);
}

void Tmy_Btn::LButtonDown(MouseKeys keys, int x, int y) {
    const ControlRef self(this);
    focusedByMouse_ = true;
    TmyControl::LButtonDown(keys, x, y);
    // A handler that has opened a dialog or disabled the button has ended the click: no release will come.
    if (self && IsCaptured() && IsEnabled()) {
        SetPressed(true);
        StartRepeating();
        Repeat();
    }
}

void Tmy_Btn::LButtonUp(MouseKeys keys, int x, int y) {
    const ControlRef self(this);
    TmyControl::LButtonUp(keys, x, y);
    if (!self) {
        return;
    }
    const bool wasPressed = pressed_;
    CancelPress();
    if (wasPressed) {
        Activate();
    }
}

void Tmy_Btn::MouseMove(MouseKeys keys, int x, int y) {
    const ControlRef self(this);
    TmyControl::MouseMove(keys, x, y);
    if (self && (keys & MK_LBUTTON) && IsCaptured() && IsEnabled()) {
        // On the border the pointer has left the button already.
        SetPressed(Contains(GetClientRect(), x, y));
    }
}

void Tmy_Btn::KeyDown(VirtualKey key, KeyFlags flags) {
    const ControlRef self(this);
    const bool isAutoRepeat = HIWORD(flags) & KF_REPEAT;
    // Before the dialog hears of the key, so that its accelerators have the last word.
    if ((key == VK_SPACE || key == VK_RETURN) && !isAutoRepeat && pressable_) {
        Activate();
    }
    if (self) {
        TmyControl::KeyDown(key, flags);
    }
}

void Tmy_Btn::FocusChanged(bool gained) {
    if (!HasState(ControlState::FocusPath)) {
        focusedByMouse_ = false;
    }
    Redraw();
    TmyControl::FocusChanged(gained);
}

void Tmy_Btn::EnabledChanged() {
    CancelPress();
}

void Tmy_Btn::Resized() {
    Invalidate();
    TmyControl::Resized();
}

void Tmy_Btn::Timer(TimerId id) {
    const ControlRef self(this);
    TmyControl::Timer(id);
    if (self && repeatTimer_.Is(id)) {
        if (std::exchange(isFirstRepeat_, false)) {
            repeatTimer_.Start(kRepeatPeriodMs);
        }
        Repeat();
    }
}

int Tmy_Btn::Paint(HDC dc) {
    RECT inside = Area();
    DrawBorder(dc, inside, {.style = IsDown() ? BorderStyle::Sunken : BorderStyle::Raised});
    TmyFillRect(dc, inside, GetFaceColor());
    PaintCaption(dc, inside, placement_, caption_);
    PaintFocus(dc, inside);
    return TmyControl::Paint(dc);
}

void Tmy_Btn::PaintCaption(HDC dc, const RECT& area, Placement placement, const TmyString& caption) {
    RECT shifted = area;
    if (IsDown() && glyph_ != Glyph::CheckBox) {
        TmyOffsetRect(shifted, 1, 1);
    }
    PaintGlyph(dc, shifted);
    DrawText(dc, shifted, caption, placement);
}

void Tmy_Btn::PaintFocus(HDC dc, const RECT& area) const {
    if (HasFocus() && !focusedByMouse_) {
        RECT frame = area;
        TmyInflateRect(frame, -1);
        DrawFocusRect(dc, &frame);
    }
}

int Tmy_Btn::GlyphSize() const {
    if (glyphSize_ != 0) {
        return glyphSize_;
    }
    const RECT client = GetClientRect();
    const int side = std::min(WidthOf(client), HeightOf(client));
    return side > kTinyGlyph ? side * 2 / 3 : side;
}

COLORREF Tmy_Btn::GlyphColor() const {
    if (!IsEnabled()) {
        return GetDisabledTextColor();
    }
    return IsDown() ? checkedGlyphColor_.value_or(GetFaceColor()) : glyphColor_.value_or(GetTextColor());
}

void Tmy_Btn::PaintGlyph(HDC dc, const RECT& area) {
    const int size = GlyphSize();
    if (size <= 0 || WidthOf(area) < size || HeightOf(area) < size) {
        return;
    }
    const POINT placed = TmyPlaceInRect(area, glyphPlacement_, {size, size});
    RECT square = RectAt(placed.x + glyphOffset_.x, placed.y + glyphOffset_.y, size, size);
    if (glyph_ == Glyph::CheckBox) {
        DrawFrameControl(dc, &square, DFC_BUTTON,
                         DFCS_BUTTONCHECK | (checked_ ? DFCS_CHECKED : 0) | (pressed_ ? DFCS_PUSHED : 0));
    } else {
        TmyDrawGlyph(dc, {square.left, square.top}, size, glyph_, GlyphColor());
    }
}
