/*
 * Paints a bordered container in layers: background, picture, caption, border, focus rectangle,
 * then the base class's part. Paint fixes that order, while the background and the picture are
 * virtual steps and a handler can replace the fill. The setters here only store a value and
 * invalidate; the new state shows with the next Paint.
 */
#include "toolkit/TmyPanel.h"

#include "toolkit/Text.h"

TmyPanel::TmyPanel(const TmyString& name, HWND parentWindow, int x, int y, int width, int height, DWORD style,
                   DWORD extendedStyle)
    : TmyComponent(name, style, extendedStyle, x, y, width, height, parentWindow) {
    TmyRegisterType(this, TypeId::Panel, "Panel");
    if (!IsModern()) {
        SetBorderStyle(BorderStyle::Raised);
    }
}

void TmyPanel::SetTextAlign(Placement placement) {
    textPlacement_ = placement;
    Invalidate();
}

// The border counts on both sides: a text of 100 by 16 with a border of 2 makes the panel 104 by
// 20.
void TmyPanel::FitToText() {
    const SIZE text = MeasureTextBlock(ScreenDC(), GetText(), GetFont());
    Resize(text.cx + 2 * GetBorderSize(), text.cy + 2 * GetBorderSize());
}

void TmyPanel::FitToChildren(int extraWidth, int extraHeight) {
    TmyComponent::FitToChildren(extraWidth + GetBorderSize(), extraHeight + GetBorderSize());
}

// Each call replaces both pictures, so leaving out the second drops an earlier disabled one.
void TmyPanel::SetPictures(HBITMAP enabled, HBITMAP disabled) {
    picture_ = enabled ? std::make_unique<TmyBitmap32>(enabled) : nullptr;
    disabledPicture_ = disabled ? std::make_unique<TmyBitmap32>(disabled) : nullptr;
    Invalidate();
}

void TmyPanel::SetPictureLayout(Placement placement, PictureScale scale) {
    picturePlacement_ = placement;
    pictureScale_ = scale;
    Invalidate();
}

void TmyPanel::SetFocusRectangle(bool shown) {
    focusRectangle_ = shown;
    Invalidate();
}

void TmyPanel::SetFieldBackground(bool useField) {
    fieldBackground_ = useField;
    Invalidate();
}

// The caption and the picture move with the size.
void TmyPanel::Resized() {
    Invalidate();
    TmyComponent::Resized();
}

void TmyPanel::FocusChanged(bool gained) {
    if (focusRectangle_) {
        Invalidate();
    }
    TmyComponent::FocusChanged(gained);
}

int TmyPanel::Paint(HDC dc) {
    // The background handler may destroy the panel. The reference shows that, and Paint then
    // returns without touching a member.
    const ControlRef self(this);
    const RECT inside = AreaToFill();
    PaintBackground(dc, inside);
    if (!self) {
        return 0;
    }
    PaintPicture(dc, inside);
    DrawTextOnFace(dc, inside, GetText(), textPlacement_);
    RECT area = Area();
    DrawBorder(dc, area);
    if (focusRectangle_ && HasFocus()) {
        DrawFocus(dc, area);
    }
    return TmyComponent::Paint(dc);
}

COLORREF TmyPanel::BackgroundColor() const {
    // The field colour takes both the flag and a sunken border; with any other border the flag has
    // no effect.
    return fieldBackground_ && GetBorderStyle() == BorderStyle::Sunken ? GetFieldColor() : GetFaceColor();
}

int TmyPanel::PaintBackground(HDC dc, const RECT& inside) {
    if (OnPaintBackground) {
        return OnPaintBackground(this, dc, inside);
    }
    TmyFillRect(dc, inside, BackgroundColor());
    return 0;
}

void TmyPanel::PaintPicture(HDC dc, const RECT& inside) {
    // A disabled panel without a picture for that state falls back on the enabled one.
    TmyBitmap32* picture = !IsEnabled() && disabledPicture_ ? disabledPicture_.get() : picture_.get();
    if (!picture) {
        return;
    }
    const auto place = [&](TmyBitmapBase& bitmap, const RECT& part) {
        const POINT corner = TmyPlaceInRect(inside, picturePlacement_, SizeOf(part));
        bitmap.Draw(dc, corner.x, corner.y, &part);
    };
    const RECT whole = RectAt(0, 0, picture->Width(), picture->Height());
    const COLORREF key = GetPixel(picture->GetDC(), 0, 0);
    if (picturePlacement_ == Placement::Stretch) {
        // Stretching covers the whole control, border included, so it depends on Paint drawing the
        // border afterwards.
        picture->DrawTransparent(dc, 0, 0, key, GetWidth(), GetHeight());
    } else if (pictureScale_ == PictureScale::Full) {
        // Drawn as it is, without the transparent colour.
        place(*picture, whole);
    } else {
        // The background goes in first, so that the edges are smoothed against it.
        TmyBitmap24 smoothed(whole.right, whole.bottom);
        TmyFillRect(smoothed.GetDC(), whole, BackgroundColor());
        picture->DrawTransparent(smoothed.GetDC(), 0, 0, key);
        // Source and target are the same bitmap, and the half-size result is taken from its top
        // left: of 33 by 20 pixels, the 16 by 10 there are placed.
        TmyHalveBitmap(smoothed, smoothed);
        place(smoothed, RectAt(0, 0, whole.right / 2, whole.bottom / 2));
    }
}
