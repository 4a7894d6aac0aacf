#include "toolkit/TmyFloatingSelection.h"

#include <algorithm>
#include <cstdlib>

#include "foundation/Formatters.h"
#include "toolkit/Border.h"
#include "toolkit/PointerWrap.h"

namespace {

constexpr COLORREF kCurrentRowColor = RGB(255, 0, 0);
constexpr uint32_t kFlingTickMs = 10;
constexpr int kVelocityFactor = 5;
constexpr int kNotchesPerPage = 10;

// How many rows a notch of the wheel moves while a modifier is held; they multiply.
constexpr int kAltWheelFactor = 3;
constexpr int kShiftWheelFactor = 10;
constexpr int kCtrlWheelFactor = 30;

int WheelFactor() {
    const ModifierKeys held = TmyGetModifierKeys();
    return (held.alt ? kAltWheelFactor : 1) * (held.shift ? kShiftWheelFactor : 1) *
           (held.ctrl ? kCtrlWheelFactor : 1);
}

}  // namespace

TmyFloatingSelection::TmyFloatingSelection(TmyControl* owner, int x, int y, int width, int height,
                                           int rowCount)
    : FloatingWindow(owner, WS_EX_NOACTIVATE, x, y, width, height), rowCount_(std::max(rowCount, 0)) {
    TmyRegisterType(this, TypeId::FloatSel, "FloatSel");
}

void TmyFloatingSelection::Popup(int firstRow, Placement placement) {
    placement_ = placement;
    MeasureRows();
    FitHeight();
    currentRow_ = std::clamp(firstRow, kNoRow, rowCount_ - 1);
    CenterOn(std::max(currentRow_, 0));
    KeepOnMonitor();
    Open();
}

TmyString TmyFloatingSelection::RowText(int row) {
    if (row < 0 || row >= rowCount_) {
        return "  ";
    }
    if (items_ && static_cast<uint32_t>(row) < items_->Count()) {
        return items_->Get(row);
    }
    TmyString text = OnRowText ? TmyString() : TmyStrFromInt(row);
    OnRowText(this, row, text);
    return text;
}

// ---- Layout

void TmyFloatingSelection::MeasureRows() {
    LOGFONTA font{};
    GetObjectA(GetFont(), sizeof font, &font);
    font.lfHeight += font.lfHeight > 0 ? 1 : -1;  // either sign is a size
    font.lfWeight = FW_BOLD;
    currentRowFont_.Reset(CreateFontIndirectA(&font));

    const TmyString sample = "129WXfgq";
    rowHeight_ = std::max<int>(MeasureText(sample).cy, 1);
    currentRowHeight_ = std::max<int>(MeasureText(sample, currentRowFont_.Get()).cy, 1);
}

void TmyFloatingSelection::FitHeight() {
    // Below this, room for the band and a row on either side of it.
    constexpr int kFewestRows = 3;
    constexpr int kSlack = 4;
    const int borders = 2 * GetBorderSize();
    int height = rowCount_ * rowHeight_ < GetHeight() ? RowsHeight() + borders : GetHeight();
    if (height < kFewestRows * rowHeight_ + kSlack) {
        height = currentRowHeight_ + 2 * rowHeight_ + borders + kSlack;
    }
    Resize(kKeepSize, height);
}

void TmyFloatingSelection::KeepOnMonitor() {
    if (!Owner()) {
        return;
    }
    const POINT owner = Owner()->GetScreenPos(Corner::Window);
    const RECT monitor = MonitorRectAt(owner);
    if (!IsRectEmpty(&monitor) && Bounds().bottom > monitor.bottom) {
        Move(GetLeft(), owner.y - GetHeight());
    }
}

int TmyFloatingSelection::InsideHeight() const {
    return GetHeight() - 2 * GetBorderSize();
}

int TmyFloatingSelection::RowsHeight() const {
    return (rowCount_ - 1) * rowHeight_ + currentRowHeight_;
}

int TmyFloatingSelection::MaxOffset() const {
    return std::max(RowsHeight() - InsideHeight(), 0);
}

// ---- The band and the rows under it

void TmyFloatingSelection::CenterOn(int row) {
    offset_ = std::clamp(row * rowHeight_ - (InsideHeight() - currentRowHeight_) / 2, 0, MaxOffset());
    bandY_ = row * rowHeight_ - offset_;
}

void TmyFloatingSelection::ScrollTo(int offset) {
    offset = std::clamp(offset, 0, MaxOffset());
    if (std::exchange(offset_, offset) != offset) {
        Invalidate();
    }
    ReportRowUnderBand();
}

void TmyFloatingSelection::MoveBand(int y) {
    // In a window with room to spare, the band stops at the last row.
    const int lowest = std::min(InsideHeight(), RowsHeight()) - currentRowHeight_ / 2;
    bandY_ = std::max(std::min(y, lowest), rowHeight_ / 2);
    ReportRowUnderBand();
}

void TmyFloatingSelection::ReportRowUnderBand() {
    const int row = std::min((bandY_ + offset_) / rowHeight_, rowCount_ - 1);
    if (std::exchange(currentRow_, row) == row) {
        return;
    }
    const ControlRef self(this);
    Invalidate();
    Update();
    if (self) {
        OnRowReached(Owner(), row);
    }
}

void TmyFloatingSelection::StartFling() {
    ticksAtVelocity_ = 0;
    StartTimer(kMotionTimer, kFlingTickMs);
}

void TmyFloatingSelection::StopFling() {
    velocity_ = 0;
    StopTimer(kMotionTimer);
}

// Each velocity lasts as many ticks as a row has pixels, so a velocity of 1 travels exactly one row.
void TmyFloatingSelection::Fling() {
    const int offset = offset_ + velocity_;
    if (++ticksAtVelocity_ >= rowHeight_) {
        ticksAtVelocity_ = 0;
        velocity_ = std::abs(velocity_) == 1 ? 0 : velocity_ - velocity_ / 2;
    }
    if (velocity_ == 0 || offset <= 0 || offset >= MaxOffset()) {
        StopFling();
    }
    ScrollTo(offset);
}

// ---- Input

void TmyFloatingSelection::LButtonDown(MouseKeys /*keys*/, int x, int y) {
    if (!CloseIfOutside(x, y)) {
        drag_ = Drag{GetTickCount(), y, y};
        StopFling();
    }
}

void TmyFloatingSelection::MouseMove(MouseKeys keys, int x, int y) {
    // While it holds the mouse, it also hears of moves far away.
    RestartCloseCountdown(Contains(Area(), x, y));
    if (!drag_ || !(keys & MK_LBUTTON) || y == drag_->lastY) {
        return;
    }
    const int ticks = std::max(static_cast<int>((GetTickCount() - drag_->pressMs) / kFlingTickMs), 1);
    const int upward = drag_->lastY - y;
    velocity_ = (upward / ticks * kVelocityFactor + velocity_) / 2;
    drag_->lastY = y + WrapPointerAtMonitorEdge(upward);
    ScrollTo(offset_ + upward);
}

void TmyFloatingSelection::LButtonUp(MouseKeys /*keys*/, int /*x*/, int y) {
    const std::optional<Drag> drag = std::exchange(drag_, std::nullopt);
    SetCapture(Window());
    if (velocity_ != 0) {
        StartFling();
    } else if (drag && y == drag->pressY) {
        const int row = std::min((y + offset_ - GetBorderSize()) / rowHeight_, rowCount_ - 1);
        MoveBand(row * rowHeight_ - offset_);
    }
}

void TmyFloatingSelection::MouseWheel(int steps, MouseKeys /*keys*/, TmyControl* /*origin*/) {
    if (steps == 0 || rowCount_ == 0) {
        return;
    }
    const bool up = steps > 0;
    if (currentRow_ == kNoRow) {
        CenterOn(up ? rowCount_ - 1 : 0);
        ReportRowUnderBand();
        return;
    }
    const int middle = (InsideHeight() - currentRowHeight_) / 2;
    const int direction = up ? -1 : 1;
    const int room = up ? offset_ : MaxOffset() - offset_;
    if (direction * (middle - bandY_) > rowHeight_) {
        MoveBand(bandY_ + direction * rowHeight_);
    } else if (room >= rowHeight_) {
        velocity_ -= steps * WheelFactor();
        StartFling();
    } else {
        // The rows go as far as they can, and the band does the rest of the step.
        offset_ += direction * room;
        Invalidate();
        MoveBand(bandY_ + direction * (rowHeight_ - room));
    }
}

void TmyFloatingSelection::KeyDown(VirtualKey key, KeyFlags /*flags*/) {
    switch (key) {
    case VK_ESCAPE:
    case VK_RETURN:
        return Close();
    case VK_PRIOR:
        return MouseWheel(kNotchesPerPage, 0, this);
    case VK_NEXT:
        return MouseWheel(-kNotchesPerPage, 0, this);
    case VK_UP:
        return MouseWheel(1, 0, this);
    case VK_DOWN:
        return MouseWheel(-1, 0, this);
    default:
        break;
    }
}

void TmyFloatingSelection::Timer(TimerId id) {
    if (id == kMotionTimer) {
        Fling();
    } else if (id == kCloseCheckTimer && !IsUntouched() && !IsUnderCursor() && !drag_ && velocity_ == 0) {
        CountDownToClose();
    }
}

LRESULT TmyFloatingSelection::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_MOUSEACTIVATE) {
        return MA_NOACTIVATEANDEAT;
    }
    const ControlRef self(this);
    if (message == WM_CLOSE) {
        // The handler may move the focus, and an owner that loses it asks the list to close.
        std::exchange(OnClosed, {})(this);
    }
    return self ? FloatingWindow::WndProc(message, wParam, lParam) : 0;
}

// ---- Painting

int TmyFloatingSelection::Paint(HDC dc) {
    const ControlRef self(this);
    RECT inside = Area();
    DrawBorderStyle(dc, inside, Palette().GetLook(), Owner() ? Owner()->GetFaceColor() : GetFaceColor());
    {
        const SavedDC saved(dc);
        IntersectClip(dc, inside);
        int row = offset_ / rowHeight_;
        for (int top = inside.top - offset_ % rowHeight_; top < inside.bottom; ++row) {
            const TmyString text = RowText(row);
            if (!self) {
                return 0;
            }
            const int height = row == currentRow_ ? currentRowHeight_ : rowHeight_;
            PaintRow(dc, {inside.left, top, inside.right, top + height}, text, row == currentRow_);
            top += height;
        }
    }
    return FloatingWindow::Paint(dc);
}

void TmyFloatingSelection::PaintRow(HDC dc, const RECT& cell, const TmyString& text, bool isCurrent) const {
    const SelectedObject font(dc, isCurrent ? currentRowFont_.Get() : GetFont());
    const int width = MeasureText(text, nullptr, dc).cx;
    int x = cell.left + (WidthOf(cell) - width) / 2;
    if (Has(placement_, Placement::Left)) {
        x = cell.left + 1;
    } else if (Has(placement_, Placement::Right)) {
        x = cell.right - width - 1;
    }
    ::SetTextColor(dc, isCurrent ? kCurrentRowColor : GetTextColor());
    SetBkColor(dc, GetFieldColor());
    ExtTextOutA(dc, x, cell.top, ETO_OPAQUE | ETO_CLIPPED, &cell, text.CStr(), text.Length(), nullptr);
}
