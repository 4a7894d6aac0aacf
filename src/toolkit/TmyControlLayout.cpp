// A control's rectangle, and the alignment of its children.
#include <algorithm>

#include "toolkit/Border.h"
#include "toolkit/TmyControl.h"

namespace {

constexpr int kAlignPasses = 4;

// Align::None has none.
int PassOf(Align align) {
    return (static_cast<int>(align) + 1) / 2;
}

RECT SlotIn(const RECT& free, Align align, SIZE size) {
    switch (align) {
    case Align::Top:
    case Align::InnerTop:
        return {free.left, free.top, free.right, free.top + size.cy};
    case Align::Bottom:
    case Align::InnerBottom:
        return {free.left, free.bottom - size.cy, free.right, free.bottom};
    case Align::Left:
        return {free.left, free.top, free.left + size.cx, free.bottom};
    case Align::Right:
        return {free.right - size.cx, free.top, free.right, free.bottom};
    default:
        return free;
    }
}

void TakeSpace(RECT& free, Align align, SIZE size) {
    if (align == Align::Top || align == Align::InnerTop) {
        free.top += size.cy;
    } else if (align == Align::Bottom || align == Align::InnerBottom) {
        free.bottom -= size.cy;
    } else if (align == Align::Left) {
        free.left += size.cx;
    } else if (align == Align::Right) {
        free.right -= size.cx;
    }
}

struct WindowSlot {
    HWND window;
    RECT slot;
};

// All at once, which spares the flicker.
void PlaceWindows(std::vector<WindowSlot> windows) {
    std::erase_if(windows, [](const WindowSlot& entry) { return !IsWindow(entry.window); });
    HDWP batch = windows.empty() ? nullptr : BeginDeferWindowPos(static_cast<int>(windows.size()));
    for (const auto& [window, slot] : windows) {
        if (batch) {
            batch = DeferWindowPos(batch, window, nullptr, slot.left, slot.top, std::max(WidthOf(slot), 0),
                                   std::max(HeightOf(slot), 0), SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    if (batch) {
        EndDeferWindowPos(batch);
    }
}

void InsetAxis(LONG& begin, LONG& end, int border) {
    if (end >= border) {
        begin = border;
        end = std::max<LONG>(end - border, border);
    }
}

}  // namespace

int TmyControl::GetBorderSize(std::optional<BorderStyle> style, std::optional<int> width) const {
    return BorderThickness(style.value_or(GetBorderStyle()), width.value_or(GetBorderWidth()));
}

RECT TmyControl::GetClientRect() const {
    RECT client = Area();
    InsetAxis(client.left, client.right, GetBorderSize());
    InsetAxis(client.top, client.bottom, GetBorderSize());
    return client;
}

POINT TmyControl::GetOriginInWindow() const {
    const POINT origin = parent_ ? parent_->GetOriginInWindow() : POINT{};
    return {origin.x + bounds_.left, origin.y + bounds_.top};
}

POINT TmyControl::GetScreenPos(Corner) const {
    const POINT origin = parent_ ? parent_->GetScreenPos(Corner::Client) : POINT{};
    return {origin.x + bounds_.left, origin.y + bounds_.top};
}

bool TmyControl::IsUnderCursor() const {
    const POINT origin = GetScreenPos();
    const POINT cursor = CursorPosition();
    return Contains(RectAt(origin.x, origin.y, GetWidth() + 1, GetHeight() + 1), cursor.x, cursor.y);
}

void TmyControl::SetBounds(int x, int y, int width, int height) {
    const ControlRef self(this);
    width = std::max(width, 0);
    height = std::max(height, 0);
    AdjustBounds(x, y, width, height);
    if (!self) {
        return;
    }
    const bool moved = x != bounds_.left || y != bounds_.top;
    const bool resized = width != WidthOf(bounds_) || height != HeightOf(bounds_);
    if (!moved && !resized) {
        return;
    }
    InvalidateForBounds(RectAt(x, y, width, height));
    bounds_ = RectAt(x, y, width, height);
    if (moved) {
        Moved();
    }
    if (self && resized) {
        Resized();
    }
}

void TmyControl::InvalidateForBounds(const RECT& bounds) {
    if (!parent_) {
        return;
    }
    const UniqueRegion changed = MakeRegion(bounds_);
    CombineRgn(changed.Get(), changed.Get(), MakeRegion(bounds).Get(), RGN_OR);
    if (bounds.left == bounds_.left && bounds.top == bounds_.top) {
        // What both sizes share stays as it is, but for the border along an edge that has moved.
        const auto keptEnd = [border = GetBorderSize()](LONG start, LONG before, LONG after) {
            return before == after ? after : std::max(start, std::min(before, after) - border);
        };
        const RECT kept{bounds.left, bounds.top, keptEnd(bounds.left, bounds_.right, bounds.right),
                        keptEnd(bounds.top, bounds_.bottom, bounds.bottom)};
        CombineRgn(changed.Get(), changed.Get(), MakeRegion(kept).Get(), RGN_DIFF);
    }
    parent_->InvalidateRgn(changed.Get());
}

void TmyControl::Move(int x, int y) {
    SetBounds(x, y, WidthOf(bounds_), HeightOf(bounds_));
}

void TmyControl::Resize(int width, int height) {
    SetBounds(bounds_.left, bounds_.top, width, height);
}

void TmyControl::Resized() {
    const ControlRef self(this);
    AlignChildren();
    if (self) {
        RealignParent();
    }
    if (self) {
        OnResize(this);
    }
}

void TmyControl::SetAlign(Align align) {
    align_ = align;
    if (parent_) {
        parent_->AlignChildren();
    }
}

void TmyControl::RealignParent() {
    if (parent_ && align_ != Align::None) {
        parent_->AlignChildren();
    }
}

// A child that changes size calls this again from inside. That settles, as unchanged bounds tell nobody.
void TmyControl::AlignChildren() {
    RECT free = GetClientRect();
    std::vector<WindowSlot> windows;
    const std::vector<ControlRef<>> children = RefsTo(children_);
    for (int pass = 1; pass <= kAlignPasses; ++pass) {
        for (const ControlRef<>& child : children) {
            if (!child || PassOf(child->align_) != pass) {
                continue;
            }
            const RECT slot = SlotIn(free, child->align_, SizeOf(child->bounds_));
            if (child->window_) {
                windows.push_back({child->window_, slot});
            } else {
                child->SetBounds(slot.left, slot.top, WidthOf(slot), HeightOf(slot));
            }
            if (child && !child->HasState(ControlState::Hidden)) {
                TakeSpace(free, child->align_, SizeOf(child->bounds_));
            }
        }
    }
    PlaceWindows(std::move(windows));
}

void TmyControl::FitToChildren(int extraWidth, int extraHeight) {
    SIZE extent{};
    for (const TmyControl* child : children_) {
        if (!child->HasState(ControlState::Hidden)) {
            extent = {std::max(extent.cx, child->bounds_.right), std::max(extent.cy, child->bounds_.bottom)};
        }
    }
    Resize(extent.cx + extraWidth, extent.cy + extraHeight);
}
