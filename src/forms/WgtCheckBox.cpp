#include "forms/WgtCheckBox.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr int kBoxSize = 16;
constexpr int kCaptionIndent = kBoxSize + 2;
constexpr UINT kPollMs = 100;

void PaintTick(HDC dc, RECT box, COLORREF color) {
    TmyInflateRect(box, -2);
    const int half = WidthOf(box) / 2;
    const POINT corners[] = {{box.left, box.top + half}, {box.left + half, box.bottom}, {box.right, box.top}};
    const UniquePen pen(CreatePen(PS_SOLID, 2, color));
    const SelectedObject selected(dc, pen.Get());
    Polyline(dc, corners, std::size(corners));
}

}  // namespace

WgtCheckBox::WgtCheckBox(TmyControl* parent, int x, int y, int width, const TmyString& caption, BoxSide side)
    : TmyControl(parent, x, y, width, kHeight), caption_(caption), side_(side) {
    poll_.Bind(this, &WgtCheckBox::PollHover);
}

WgtCheckBox::~WgtCheckBox() {
    StopPolling();
}

void WgtCheckBox::SetChecked(bool checked) {
    checked_ = checked;
    Invalidate();
}

int WgtCheckBox::Paint(HDC dc) {
    const bool onLeft = side_ == BoxSide::Left;
    const int boxHeight = std::min(kBoxSize, GetHeight());
    const RECT box =
        RectAt(onLeft ? 0 : GetWidth() - kBoxSize, (GetHeight() - boxHeight) / 2, kBoxSize, boxHeight);
    const RECT caption = RectAt(onLeft ? kCaptionIndent : 0, 0, GetWidth() - kCaptionIndent, GetHeight());
    {
        const SavedDC saved(dc);
        ExcludeClip(dc, box);
        TmyFillRect(dc, Area(), GetFaceColor());
    }
    PaintBox(dc, box);
    // A blank would be cut to an ellipsis in a box that has no room for a caption.
    if (caption_ != " ") {
        DrawText(dc, caption, caption_, Placement::MiddleLeft);
    }
    return TmyControl::Paint(dc);
}

void WgtCheckBox::PaintBox(HDC dc, RECT box) const {
    const Look look = CurrentLook();
    const bool held = IsEnabled() && pressed_ && hover_;
    DrawBorder(dc, box);
    TmyFillRect(dc, box, look.field);
    if (held) {
        RECT inside = box;
        TmyInflateRect(inside, -1);
        TmyFillRect(dc, inside, look.text);
    }
    if (checked_) {
        PaintTick(dc, box, held ? look.field : look.text);
    }
}

void WgtCheckBox::LButtonDown(MouseKeys keys, int x, int y) {
    // A touch or a pen presses without a move before it.
    SetHover(true);
    pressed_ = true;
    Invalidate();
    TmyControl::LButtonDown(keys, x, y);
}

void WgtCheckBox::LButtonUp(MouseKeys keys, int x, int y) {
    const ControlRef self(this);
    // By the point of release, since the poll may not yet have seen the pointer leave.
    if (std::exchange(pressed_, false) && Contains(Area(), x, y)) {
        checked_ = !checked_;
        OnChange(this);
    }
    if (self) {
        Invalidate();
        TmyControl::LButtonUp(keys, x, y);
    }
}

void WgtCheckBox::MouseMove(MouseKeys, int x, int y) {
    SetHover(Contains(Area(), x, y));
}

void WgtCheckBox::CaptureLost() {
    pressed_ = false;
    Invalidate();
}

void WgtCheckBox::SetHover(bool hover) {
    if (std::exchange(hover_, hover) == hover) {
        return;
    }
    StopPolling();
    if (hover && pollThunk_) {
        pollTimer_ = SetTimer(nullptr, 0, kPollMs, pollThunk_.Get()->As<TIMERPROC>());
    }
    if (pressed_) {
        Invalidate();
    }
}

void WgtCheckBox::PollHover() {
    SetHover(IsUnderCursor());
}

void WgtCheckBox::StopPolling() {
    if (pollTimer_ != kNoTimer) {
        KillTimer(nullptr, std::exchange(pollTimer_, kNoTimer));
    }
}
