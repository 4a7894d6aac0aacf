#include "toolkit/Tmy_ScrollBar.h"

#include <algorithm>

#include "toolkit/Scaling.h"

namespace {

constexpr int kMinThumbLength = 5;
constexpr int kMaxTrackLength = 10000;
constexpr uint32_t kPageDelayMs = 500;
constexpr uint32_t kPagePeriodMs = 100;
constexpr int kShiftDivisor = 10;
constexpr int kCtrlDivisor = 100;

Tmy_Btn2* NewPart(TmyControl* bar, Glyph glyph) {
    auto* part = new Tmy_Btn2("", bar, 0, 0, 0, 0);
    part->SetGlyph(glyph);
    return part;
}

void Place(TmyControl& control, const RECT& bounds) {
    control.SetBounds(bounds.left, bounds.top, WidthOf(bounds), HeightOf(bounds));
}

}  // namespace

Tmy_ScrollBar::Tmy_ScrollBar(TmyControl* parent, ScrollAxis axis, int x, int y, int width, int height,
                             Align align)
    : Tmy_Panel(parent, x, y, width, height),
      axis_(axis),
      firstArrow_(NewPart(this, axis == ScrollAxis::Vertical ? Glyph::Up : Glyph::Left)),
      secondArrow_(NewPart(this, axis == ScrollAxis::Vertical ? Glyph::Down : Glyph::Right)),
      thumb_(NewPart(this, Glyph::None)) {
    TmyRegisterType(this, TypeId::ScrollBar, "ScrollBar");
    SetTabStop(true);
    firstArrow_->Palette().MakePrivate();
    secondArrow_->Palette().Assign(firstArrow_->Palette());
    thumb_->Palette().Assign(firstArrow_->Palette());
    thumb_->SetPressable(false);

    firstArrow_->OnRepeat = [this](Tmy_Btn*) { StepLine(-1); };
    secondArrow_->OnRepeat = [this](Tmy_Btn*) { StepLine(+1); };
    thumb_->OnMouseDown = [this](TmyControl*, MouseKeys, int atX, int atY) { grabPoint_ = Along(atX, atY); };
    thumb_->OnMouseMove = [this](TmyControl*, MouseKeys keys, int atX, int atY) {
        DragThumb(keys, Along(atX, atY));
    };
    thumb_->OnMouseUp = [this](TmyControl*, MouseKeys, int, int) { OnStep(this); };

    Layout();
    SetAlign(align);
}

// ---- Values

void Tmy_ScrollBar::SetAll(int64_t minimum, int64_t maximum, int64_t page, int64_t position,
                           int64_t markStart, int64_t markEnd) {
    maximum = std::max(maximum, minimum);
    Store({.minimum = minimum,
           .maximum = maximum,
           .page = page,
           .position = position,
           .markStart = markStart == 0 ? 0 : std::max(markStart, minimum),
           .markEnd = markEnd == 0 ? 0 : std::min(markEnd, maximum)});
}

void Tmy_ScrollBar::SetPosition(int64_t position) {
    Values values = values_;
    values.position = position;
    Store(values);
}

void Tmy_ScrollBar::SetPage(int64_t page) {
    Values values = values_;
    values.page = page;
    Store(values);
}

void Tmy_ScrollBar::SetMark(int64_t start, int64_t end) {
    Values values = values_;
    values.markStart = std::max(start, values.minimum);
    values.markEnd = std::min(end, values.maximum);
    Store(values);
}

void Tmy_ScrollBar::SetInverted(bool inverted) {
    inverted_ = inverted;
    Layout();
}

void Tmy_ScrollBar::Store(Values values) {
    values.page = std::clamp<int64_t>(values.page, 0, SaturatedDifference(values.maximum, values.minimum));
    values.position = std::clamp(values.position, values.minimum, values.maximum - values.page);
    const Values before = std::exchange(values_, values);
    if (values == before) {
        return;
    }
    Layout();
    Invalidate();
    if (values.position != before.position) {
        Changed();
    }
}

int64_t Tmy_ScrollBar::Range() const {
    return SaturatedDifference(values_.maximum, values_.minimum);
}

// ---- Layout

RECT Tmy_ScrollBar::RectOf(Stretch along, Stretch across) const {
    return axis_ == ScrollAxis::Vertical ? RectAt(across.start, along.start, across.length, along.length)
                                         : RectAt(along.start, across.start, along.length, across.length);
}

int Tmy_ScrollBar::ArrowSize() const {
    const RECT client = GetClientRect();
    return std::min(WidthOf(client), HeightOf(client));
}

Tmy_ScrollBar::Stretch Tmy_ScrollBar::Track() const {
    const RECT client = GetClientRect();
    return {Along(client.left, client.top) + ArrowSize(),
            Along(WidthOf(client), HeightOf(client)) - 2 * ArrowSize()};
}

Tmy_ScrollBar::Stretch Tmy_ScrollBar::ThumbStretch() const {
    Stretch track = Track();
    if (track.length < 0 || track.length > kMaxTrackLength) {
        track.length = kMinThumbLength;
    }
    const auto share = static_cast<int>(Scale(track.length, values_.page, Range()));
    const int length = std::max({share, 2 * GetBorderSize(), kMinThumbLength});
    const int room = std::max(track.length - length, 0);
    const auto offset = static_cast<int>(
        ScaleRounded(SaturatedDifference(values_.position, values_.minimum), room, Travel()));
    return {track.start + (inverted_ ? room - offset : offset), length};
}

void Tmy_ScrollBar::Layout() {
    const RECT client = GetClientRect();
    const Stretch track = Track();
    const int size = ArrowSize();
    const Stretch across{Across(client.left, client.top), size};
    Place(*firstArrow_, RectOf({track.start - size, size}, across));
    Place(*secondArrow_, RectOf({track.start + track.length, size}, across));
    Place(*thumb_, RectOf(ThumbStretch(), across));

    const bool canScroll = Travel() > 0 && IsEnabled();
    firstArrow_->Enable(canScroll);
    secondArrow_->Enable(canScroll);
    thumb_->Show(canScroll);
}

void Tmy_ScrollBar::Resized() {
    Layout();
    Invalidate();
    Tmy_Panel::Resized();
}

void Tmy_ScrollBar::SetTextColor(COLORREF color) {
    Tmy_Panel::SetTextColor(color);
    firstArrow_->SetGlyphColor(color);
    secondArrow_->SetGlyphColor(color);
}

void Tmy_ScrollBar::SetBorderWidth(int width) {
    Tmy_Panel::SetBorderWidth(width);
    Layout();
}

void Tmy_ScrollBar::SetBorderStyle(BorderStyle style) {
    Tmy_Panel::SetBorderStyle(style);
    Layout();
}

// ---- Painting

int Tmy_ScrollBar::Paint(HDC dc) {
    if (!IsModern()) {
        return Tmy_Panel::Paint(dc);
    }
    TmyFillRect(dc, Area(), GetFaceColor());
    PaintGroove(dc);
    return TmyControl::Paint(dc);
}

void Tmy_ScrollBar::PaintGroove(HDC dc) const {
    const COLORREF color = CurrentLook().text;
    const Stretch track = Track();
    const int thickness = Across(GetWidth(), GetHeight());
    const int firstLine = thickness / 2 - 2;
    const int secondLine = thickness - thickness / 2 + 1;
    TmyFillRect(dc, RectOf(track, {firstLine, 1}), color);
    TmyFillRect(dc, RectOf(track, {secondLine, 1}), color);

    const auto offsetOf = [&](int64_t value) {
        const int64_t inRange = std::clamp(value, values_.minimum, values_.maximum);
        const auto offset =
            static_cast<int>(Scale(SaturatedDifference(inRange, values_.minimum), track.length, Range()));
        return inverted_ ? track.length - offset : offset;
    };
    const auto [start, end] = std::minmax({offsetOf(values_.markStart), offsetOf(values_.markEnd)});
    TmyFillRect(dc, RectOf({track.start + start, end - start}, {firstLine, secondLine - firstLine}), color);
}

// ---- Input

void Tmy_ScrollBar::Step(int direction, int64_t distance) {
    const ControlRef self(this);
    SetPosition(SaturatedSum(values_.position, Scale(distance, inverted_ ? -direction : direction, 1)));
    if (self) {
        OnStep(this);
    }
}

void Tmy_ScrollBar::StepLine(int direction) {
    const ModifierKeys modifiers = TmyGetModifierKeys();
    Step(direction, lineStep_ / (modifiers.shift ? kShiftDivisor : 1) / (modifiers.ctrl ? kCtrlDivisor : 1));
}

void Tmy_ScrollBar::StepTowardsPointer() {
    const auto [start, length] = ThumbStretch();
    Step(trackPointer_ < start ? -1 : trackPointer_ >= start + length ? +1 : 0, values_.page);
}

// The thumb follows the position, which brings the grab point back under the pointer.
void Tmy_ScrollBar::DragThumb(MouseKeys keys, int pointer) {
    if (!(keys & MK_LBUTTON) || !thumb_->IsCaptured()) {
        return;
    }
    const int room = std::max(Track().length - ThumbStretch().length, 1);
    const int pixels = inverted_ || lineStep_ < 0 ? grabPoint_ - pointer : pointer - grabPoint_;
    SetPosition(SaturatedSum(values_.position, Scale(Travel(), pixels, room)));
}

void Tmy_ScrollBar::LButtonDown(MouseKeys keys, int x, int y) {
    const ControlRef self(this);
    Tmy_Panel::LButtonDown(keys, x, y);
    if (self) {
        trackPointer_ = Along(x, y);
        pageTimer_.Start(kPageDelayMs);
        StepTowardsPointer();
    }
}

void Tmy_ScrollBar::LButtonUp(MouseKeys keys, int x, int y) {
    pageTimer_.Stop();
    Tmy_Panel::LButtonUp(keys, x, y);
}

void Tmy_ScrollBar::MouseMove(MouseKeys keys, int x, int y) {
    if (keys & MK_LBUTTON) {
        trackPointer_ = Along(x, y);
    }
    Tmy_Panel::MouseMove(keys, x, y);
}

void Tmy_ScrollBar::Timer(TimerId id) {
    if (!pageTimer_.Is(id)) {
        Tmy_Panel::Timer(id);
    } else if (IsCaptured()) {
        pageTimer_.Start(kPagePeriodMs);
        StepTowardsPointer();
    } else {
        pageTimer_.Stop();
    }
}

void Tmy_ScrollBar::KeyDown(VirtualKey key, KeyFlags flags) {
    const ControlRef self(this);
    if (key == VK_UP || key == VK_LEFT) {
        StepLine(-1);
    } else if (key == VK_DOWN || key == VK_RIGHT) {
        StepLine(+1);
    } else if (key == VK_PRIOR || key == VK_NEXT) {
        Step(key == VK_PRIOR ? -1 : +1, values_.page);
    } else if (key == VK_HOME || key == VK_END) {
        Step(key == VK_HOME ? -1 : +1, Travel());
    }
    if (self) {
        Tmy_Panel::KeyDown(key, flags);
    }
}

void Tmy_ScrollBar::FocusChanged(bool gained) {
    thumb_->SetGlyph(gained ? Glyph::Circle : Glyph::None);
    Tmy_Panel::FocusChanged(gained);
}
