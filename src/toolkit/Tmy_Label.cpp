#include "toolkit/Tmy_Label.h"

#include "toolkit/Text.h"

Tmy_Label::Tmy_Label(const TmyString& text, TmyControl* parent, int x, int y, int width, int height)
    : TmyControl(parent, x, y, width, height), text_(text) {
    TmyRegisterType(this, TypeId::WindowlessLabel, "_Label");
    SetBorderStyle(BorderStyle::None);
    if (width == 0 && height == 0 && !text.IsEmpty()) {
        FitToText();
    }
}

void Tmy_Label::SetText(const TmyString& text, AutoSize autoSize) {
    if (text == text_) {
        return;
    }
    text_ = text;
    Invalidate();
    if (autoSize == AutoSize::Yes) {
        FitToText();
    }
}

void Tmy_Label::SetPlacement(Placement placement) {
    placement_ = placement;
    Invalidate();
}

void Tmy_Label::FitToText() {
    const SIZE text = MeasureTextBlock(ScreenDC(), text_, GetFont());
    const int extra = 2 * GetBorderSize() + (CurrentLook().emboss != 0 ? kEmbossDepth : 0);
    Resize(text.cx + extra, text.cy + extra);
}

int Tmy_Label::Paint(HDC dc) {
    RECT inside = Area();
    if (!HasState(ControlState::Overlay)) {
        TmyFillRect(dc, AreaToFill(), GetFaceColor());
    }
    DrawBorder(dc, inside);
    DrawTextOnFace(dc, inside, text_, placement_);
    return TmyControl::Paint(dc);
}

void Tmy_Label::Resized() {
    Invalidate();
    TmyControl::Resized();
}
