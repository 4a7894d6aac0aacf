#include "toolkit/Border.h"

#include <algorithm>

#include "toolkit/Color.h"
#include "toolkit/Gdi.h"
#include "toolkit/Geometry.h"

namespace {

// Works from the outside in: each ring that it draws is taken off the rectangle.
class BorderPainter {
public:
    BorderPainter(HDC dc, RECT& rect, const Look& look, COLORREF outside)
        : dc_(dc),
          rect_(rect),
          look_(look),
          outside_(outside),
          frame_(look.frame > 0xFFFFFF ? look.text : look.frame),
          width_(look.borderWidth) {}

    void Paint() {
        switch (look_.borderStyle) {
        case BorderStyle::None:
            break;
        case BorderStyle::Light:
            return Rings(1, ShadedFace(1));
        case BorderStyle::Rounded:
            return Rounded();
        case BorderStyle::Sunken:
            return Sunken(width_);
        case BorderStyle::Raised:
            return Raised();
        case BorderStyle::ThinSunken:
            return Sunken(1);
        case BorderStyle::Flat:
            Rings(width_ - 1, outside_);
            return FrameLine();
        case BorderStyle::FlatShadow:
            ShadowedMargin(width_ - 1);
            return FrameLine();
        case BorderStyle::Shadow:
            return ShadowedMargin(width_);
        case BorderStyle::Ridge:
            Raised();
            return Sunken(width_);
        case BorderStyle::Margin:
            return Rings(width_, outside_);
        case BorderStyle::Padding:
            return Rings(width_, look_.face);
        case BorderStyle::Panel:
            return Panel();
        case BorderStyle::FlatJoined:
            return FlatJoined();
        case BorderStyle::FlatPadded:
            return FlatPadded();
        }
    }

private:
    COLORREF ShadedFace(int steps) const {
        return TmyShadeColorByFactor(look_.face, steps * look_.borderShade / (255.0 * width_));
    }

    void Fill(const RECT& area, COLORREF color) const { TmyFillRect(dc_, area, color); }

    void Ring(COLORREF topLeft, COLORREF bottomRight) {
        const auto [left, top, right, bottom] = rect_;
        Fill({left, top, right - 1, top + 1}, topLeft);
        Fill({left, top, left + 1, bottom - 1}, topLeft);
        Fill({right - 1, top, right, bottom}, bottomRight);
        Fill({left, bottom - 1, right, bottom}, bottomRight);
        TmyInflateRect(rect_, -1);
    }

    void Rings(int count, COLORREF color) {
        for (int ring = 0; ring < count; ++ring) {
            Ring(color, color);
        }
    }

    void Sunken(int count) {
        for (int steps = 1; steps <= count; ++steps) {
            Ring(ShadedFace(-steps), ShadedFace(steps));
        }
    }

    void Raised() {
        for (int steps = width_; steps > 0; --steps) {
            Ring(ShadedFace(steps), ShadedFace(-steps));
        }
    }

    void Rounded() const {
        const SavedDC saved(dc_);
        for (const int offset : {0, 1}) {
            UseColor(dc_, ShadedFace(offset == 0 ? 1 : -1));
            SelectObject(dc_, GetStockObject(NULL_BRUSH));
            RoundRect(dc_, rect_.left + offset, rect_.top + offset, rect_.right - 1 + offset,
                      rect_.bottom - 1 + offset, 2 * width_, 2 * width_);
        }
    }

    void CutCornersOfLastRing() const {
        RECT ring = rect_;
        TmyInflateRect(ring, 1);
        DrawCorners(dc_, ring, outside_, outside_);
    }

    void FrameLine() {
        Rings(1, frame_);
        CutCornersOfLastRing();
    }

    void ShadowedMargin(int depth) {
        if (depth == 0) {
            return;
        }
        Rings(depth, outside_);
        const auto [left, top, right, bottom] = rect_;
        Fill({right, top + depth, right + depth, bottom + depth}, kBlack);
        Fill({left + depth, bottom, right + depth, bottom + depth}, kBlack);
        SetPixelV(dc_, right + depth - 1, bottom + depth - 1, outside_);
    }

    void Panel() {
        const RECT outer = rect_;
        Rings(width_ - 1, outside_);
        const auto [left, top, right, bottom] = rect_;
        if (width_ > 1) {
            Fill({right, top + 1, outer.right - 1, bottom}, look_.field);
            Fill({outer.right - 1, top + 1, outer.right, outer.bottom}, kBlack);
            Fill({left + 1, bottom, outer.right, outer.bottom}, kBlack);
        }
        Rings(1, frame_);
    }

    void FlatJoined() {
        const LONG outerLeft = rect_.left;
        ShadowedMargin(width_ - 1);
        const LONG insideLeft = rect_.left + 1;
        rect_.left = outerLeft;
        FrameLine();
        Fill({rect_.left, rect_.top, insideLeft, rect_.bottom}, look_.face);
        rect_.left = insideLeft;
    }

    void FlatPadded() {
        Rings(1, frame_);
        Rings(width_ - 1, look_.field);
        CutCornersOfLastRing();
    }

    HDC dc_;
    RECT& rect_;
    const Look& look_;
    COLORREF outside_;
    COLORREF frame_;
    int width_;
};

}  // namespace

int BorderThickness(BorderStyle style, int width) {
    switch (style) {
    case BorderStyle::None:
        return 0;
    case BorderStyle::Light:
    case BorderStyle::Rounded:
    case BorderStyle::ThinSunken:
        return 1;
    case BorderStyle::Ridge:
        return 2 * width;
    default:
        return width;
    }
}

bool BorderFits(const RECT& rect, const Look& look) {
    const int thickness = BorderThickness(look.borderStyle, look.borderWidth);
    return look.borderWidth > 0 && thickness > 0 && 2 * thickness <= std::min(WidthOf(rect), HeightOf(rect));
}

bool DrawBorderStyle(HDC dc, RECT& rect, const Look& look, COLORREF outside) {
    if (!BorderFits(rect, look)) {
        return false;
    }
    BorderPainter(dc, rect, look, outside).Paint();
    return true;
}

void DrawCorners(HDC dc, const RECT& rect, COLORREF top, COLORREF bottom) {
    for (const LONG x : {rect.left, rect.right - 1}) {
        SetPixelV(dc, x, rect.top, top);
        SetPixelV(dc, x, rect.bottom - 1, bottom);
    }
}
