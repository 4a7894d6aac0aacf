// A control's colours and font, its invalidation and its painting.
#include <mutex>

#include "foundation/TmyApplication.h"
#include "foundation/TmyProfiler.h"
#include "toolkit/Border.h"
#include "toolkit/Text.h"
#include "toolkit/TmyControl.h"

namespace {

// The profiler's report knows a block by these.
constexpr char kProfiledSource[] = "myControl";
constexpr int32_t kProfiledLine = 518;

// Makes `bounds` the origin and the limit of what is drawn next.
void EnterBounds(HDC dc, const RECT& bounds) {
    IntersectClip(dc, bounds);
    OffsetWindowOrgEx(dc, -bounds.left, -bounds.top, nullptr);
}

}  // namespace

void TmyControl::SetColor(PaletteEntry entry, uint32_t value) {
    palette_.SetEntry(entry, value);
}

void TmyControl::SetFaceColor(COLORREF color) {
    palette_.SetEntry(PaletteEntry::Face, color);
}

void TmyControl::SetFieldColor(COLORREF color) {
    palette_.SetEntry(PaletteEntry::Field, color);
}

void TmyControl::SetTextColor(COLORREF color) {
    palette_.SetEntry(PaletteEntry::Text, color);
}

void TmyControl::SetDisabledTextColor(COLORREF color) {
    palette_.SetEntry(PaletteEntry::DisabledText, color);
}

void TmyControl::SetBorderWidth(int width) {
    palette_.SetEntry(PaletteEntry::BorderWidth, width);
}

void TmyControl::SetBorderStyle(BorderStyle style) {
    palette_.SetEntry(PaletteEntry::BorderStyle, static_cast<uint32_t>(style));
}

void TmyControl::SetBorderShade(uint8_t shade) {
    palette_.SetEntry(PaletteEntry::BorderShade, shade);
}

Look TmyControl::CurrentLook() const {
    Look look = palette_.GetLook();
    if (!IsEnabled()) {
        look.text = look.disabledText;
        look.frame = kFrameInTextColor;
    }
    return look;
}

void TmyControl::SetFont(HFONT font) {
    font_ = font;
    MeasureFont();
    Invalidate();
    ForEachChild([](TmyControl& child) {
        if (child.font_ == kInheritFont) {
            child.SetFont(kInheritFont);
        }
    });
}

HFONT TmyControl::GetFont() const {
    if (font_ != kInheritFont) {
        return font_;
    }
    return parent_ ? parent_->GetFont() : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

void TmyControl::MeasureFont() {
    const ScreenDC screen;
    const SelectedObject selected(screen, GetFont());
    TEXTMETRICA metrics{};
    GetTextMetricsA(screen, &metrics);
    textHeight_ = metrics.tmHeight;
}

SIZE TmyControl::MeasureText(const TmyString& text, HFONT font, HDC dc) const {
    if (!dc) {
        return MeasureText(text, font ? font : GetFont(), ScreenDC());
    }
    if (text.IsEmpty()) {
        return {0, MeasureText("X", font, dc).cy};
    }
    const SelectedObject selected(dc, font);
    SIZE size{};
    GetTextExtentPoint32A(dc, text.CStr(), static_cast<int>(text.Length()), &size);
    return size;
}

void TmyControl::Invalidate() {
    if (!HasState(ControlState::Hidden)) {
        InvalidateUncovered();
    }
}

void TmyControl::InvalidateUncovered() {
    const std::scoped_lock lock(Application().InvalidateLock());
    const UniqueRegion region = MakeRegion(RectAt(0, 0, WidthOf(bounds_), HeightOf(bounds_)));
    for (const TmyControl* child : children_) {
        if (child->CoversParent()) {
            CombineRgn(region.Get(), region.Get(), MakeRegion(child->bounds_).Get(), RGN_DIFF);
        }
    }
    InvalidateRgn(region.Get());
}

void TmyControl::InvalidateRect(const RECT& rect) {
    InvalidateRgn(MakeRegion(rect).Get());
}

void TmyControl::InvalidateRgn(HRGN region) {
    if (!parent_ || isTopLevel_ || HasState(ControlState::Hidden)) {
        return;
    }
    OffsetRgn(region, bounds_.left, bounds_.top);
    parent_->InvalidateRgn(region);
    OffsetRgn(region, -bounds_.left, -bounds_.top);
}

void TmyControl::Update() {
    if (parent_) {
        parent_->Update();
    }
}

HDC TmyControl::GetDC() {
    const HDC dc = parent_ ? parent_->GetDC() : nullptr;
    if (dc) {
        SaveDC(dc);
        // A caret must not blink through on the page that has replaced its own.
        EnterBounds(dc, HasState(ControlState::Hidden) ? RECT{} : bounds_);
    }
    return dc;
}

void TmyControl::ReleaseDC(HDC dc) {
    if (dc) {
        RestoreDC(dc, -1);
        parent_->ReleaseDC(dc);
    }
}

void TmyControl::DoPaint(HDC dc) {
    const ControlRef self(this);
    {
        const SavedDC saved(dc);
        PaintChildren(dc, false);
        if (self) {
            const TmyProfileScope profiled(kProfiledLine, kProfiledSource, "TmyControl::DoPaint");
            Paint(dc);
        }
    }
    if (self) {
        PaintChildren(dc, true);
    }
}

// An ordinary child is clipped out once it is painted, so that no pixel is painted twice.
void TmyControl::PaintChildren(HDC dc, bool overlays) {
    ForEachChild([=](TmyControl& child) {
        const RECT bounds = child.bounds_;
        if (child.window_ || child.HasState(ControlState::Hidden) ||
            child.HasState(ControlState::Overlay) != overlays || IsRectEmpty(&bounds) ||
            !RectVisible(dc, &bounds)) {
            return;
        }
        {
            const SavedDC saved(dc);
            EnterBounds(dc, bounds);
            child.DoPaint(dc);
        }
        if (!overlays) {
            ExcludeClip(dc, bounds);
        }
    });
}

void TmyControl::DrawBorder(HDC dc, RECT& rect, const BorderOverrides& overrides) const {
    Look look = CurrentLook();
    look.borderStyle = overrides.style.value_or(look.borderStyle);
    look.borderWidth = overrides.width.value_or(look.borderWidth);
    look.borderShade = overrides.shade.value_or(look.borderShade);
    look.face = overrides.face.value_or(look.face);
    look.text = overrides.line.value_or(look.text);
    DrawBorderStyle(dc, rect, look, OutsideColor());
}

RECT TmyControl::AreaToFill() const {
    RECT area = Area();
    if (GetBorderStyle() != BorderStyle::Rounded && BorderFits(area, CurrentLook())) {
        TmyInflateRect(area, -GetBorderSize());
    }
    return area;
}

COLORREF TmyControl::OutsideColor() const {
    return (parent_ ? parent_ : this)->GetFaceColor();
}

void TmyControl::DrawText(HDC dc, const RECT& area, const TmyString& text, Placement placement,
                          std::optional<COLORREF> color) const {
    Look look = CurrentLook();
    look.text = color.value_or(look.text);
    TmyDrawTextEmbossed(dc, area, text, GetFont(), placement, look);
}

void TmyControl::DrawTextOnFace(HDC dc, const RECT& area, const TmyString& text, Placement placement) const {
    Look look = CurrentLook();
    look.field = look.face;
    TmyDrawTextEmbossed(dc, area, text, GetFont(), placement, look);
}
