/*
 * Draws a bar as two rectangles that meet, one filled and one empty, with the same text written
 * across both in each one's colours. Range and position are stored as given and may be set in any
 * order, since ShareOf clamps and scales them on use. The pixels and the percentage both come from
 * it.
 */
#include "toolkit/TmyProgressBar.h"

#include <algorithm>

namespace {

// Exact even where the signed difference would overflow.
long double Distance(int64_t from, int64_t to) {
    // The unsigned difference is right as long as `from` is not above `to`: INT64_MIN to INT64_MAX
    // gives 2^64 - 1. ShareOf sorts the ends for this.
    return static_cast<uint64_t>(to) - static_cast<uint64_t>(from);
}

}  // namespace

TmyProgressBar::TmyProgressBar(const TmyString&, HWND parentWindow, int x, int y, int width, int height,
                               DWORD style, DWORD extendedStyle)
    : TmyPanel("", parentWindow, x, y, width, height, style, extendedStyle) {
    TmyRegisterType(this, TypeId::ProgressBar, "ProgressBar");
    SetBorderStyle(BorderStyle::Sunken);
}

void TmyProgressBar::SetRange(int64_t minimum, int64_t maximum) {
    if (minimum != minimum_ || maximum != maximum_) {
        minimum_ = minimum;
        maximum_ = maximum;
        Invalidate();
    }
}

void TmyProgressBar::SetPosition(int64_t position) {
    if (std::exchange(position_, position) != position) {
        Invalidate();
    }
}

void TmyProgressBar::SetBarColor(std::optional<COLORREF> color) {
    barTextColor_ = color;
    Invalidate();
}

void TmyProgressBar::SetShowText(bool show) {
    showText_ = show;
    Invalidate();
}

int TmyProgressBar::ShareOf(int whole) const {
    const auto [low, high] = std::minmax(minimum_, maximum_);
    // An empty range would divide by zero below.
    if (low == high) {
        return 0;
    }
    // Multiplied first: 29 / 100 * 100 would come out below 29.
    return static_cast<int>(whole * Distance(low, std::clamp(position_, low, high)) / Distance(low, high));
}

int TmyProgressBar::Paint(HDC dc) {
    const SavedDC saved(dc);
    RECT inside = Area();
    DrawBorder(dc, inside);

    RECT filled = inside;
    RECT empty = inside;
    const int filledWidth = ShareOf(WidthOf(inside));
    // Of 200 pixels with 50 filled, a normal range fills 0 to 50 and a reversed one 150 to 200;
    // the empty part takes the rest.
    if (minimum_ > maximum_) {
        filled.left = empty.right = inside.right - filledWidth;
    } else {
        filled.right = empty.left = inside.left + filledWidth;
    }

    // Left empty when no text is wanted; ExtTextOut then just fills the rectangle.
    TmyString text;
    if (showText_) {
        text.Format("%d %%", GetPercent());
    }
    SelectObject(dc, GetFont());
    ::SetTextAlign(dc, TA_CENTER | TA_TOP);
    // The width is 0 because TA_CENTER centres the text on the anchor's x, which is therefore the
    // middle of the bar.
    const POINT anchor = TmyPlaceInRect(inside, Placement::Center, {0, MeasureText(text, nullptr, dc).cy});
    const auto paintPart = [&](const RECT& part, COLORREF background, COLORREF textColor) {
        SetBkColor(dc, background);
        ::SetTextColor(dc, textColor);
        ExtTextOutA(dc, anchor.x, anchor.y, ETO_OPAQUE | ETO_CLIPPED, &part, text.CStr(), text.Length(),
                    nullptr);
    };
    paintPart(empty, GetFieldColor(), GetTextColor());
    paintPart(filled, GetFaceColor(), barTextColor_.value_or(GetTextColor()));
    return 0;
}
