#include "toolkit/TmyFloatingSelection2.h"

namespace {

constexpr uint32_t kSettleTickMs = 50;

}  // namespace

TmyFloatingSelection2::TmyFloatingSelection2(TmyControl* owner, int x, int y, int width, int height)
    : FloatingWindow(owner, 0, x, y, width, height) {
    TmyRegisterType(this, TypeId::FloatSel2, "FloatSel2");
}

TmyFloatingSelection2::~TmyFloatingSelection2() {
    OnClosed(Owner(), this);
}

void TmyFloatingSelection2::Popup() {
    face_.emplace(*this, SizeOf(FaceRect()), Owner() ? Owner()->GetFont() : GetFont(), ownerText_);
    wheels_.emplace(range_, value_, face_->Pitch());
    const POINT pointer = CursorPosition();
    Hover(pointer.x - GetLeft());
    lastY_ = pointer.y - GetTop();
    Open();
}

void TmyFloatingSelection2::Close() {
    Trace(0, "DoEnd");
    FloatingWindow::Close();
}

bool TmyFloatingSelection2::ScrollDigit(int column, int pixels, bool snap) {
    if (!wheels_ || !wheels_->Scroll(column, pixels, snap)) {
        return false;
    }
    Invalidate();
    if (const int64_t value = wheels_->Value(); std::exchange(value_, value) != value) {
        OnValue(Owner(), value);
    }
    return true;
}

// Inside the border and a black line.
RECT TmyFloatingSelection2::FaceRect() const {
    RECT face = GetClientRect();
    TmyInflateRect(face, -1);
    return face;
}

void TmyFloatingSelection2::Hover(int x) {
    const int column = face_ ? face_->ColumnAt(x - FaceRect().left, *wheels_) : RollerFace::kNoColumn;
    if (std::exchange(hoveredColumn_, column) != column) {
        Invalidate();
    }
}

void TmyFloatingSelection2::MouseMove(MouseKeys keys, int x, int y) {
    RestartCloseCountdown(true);
    const int upward = std::exchange(lastY_, y) - y;
    if (!(keys & MK_LBUTTON)) {
        Hover(x);
    } else if (upward != 0) {
        ScrollDigit(hoveredColumn_, upward, false);
    }
}

void TmyFloatingSelection2::LButtonDown(MouseKeys /*keys*/, int x, int y) {
    if (!CloseIfOutside(x, y)) {
        StopTimer(kMotionTimer);  // it would pull against the drag
        lastY_ = y;
    }
}

void TmyFloatingSelection2::LButtonUp(MouseKeys /*keys*/, int /*x*/, int /*y*/) {
    SetCapture(Window());
    StartTimer(kMotionTimer, kSettleTickMs);
}

void TmyFloatingSelection2::MouseWheel(int steps, MouseKeys /*keys*/, TmyControl* /*origin*/) {
    if (wheels_) {
        StartTimer(kMotionTimer, kSettleTickMs);
        ScrollDigit(hoveredColumn_, steps * wheels_->Pitch(), true);
    }
}

void TmyFloatingSelection2::KeyUp(VirtualKey key, KeyFlags /*flags*/) {
    if (key == VK_SHIFT) {
        Close();
    }
}

void TmyFloatingSelection2::Timer(TimerId id) {
    if (id == kCloseCheckTimer) {
        const ModifierKeys held = TmyGetModifierKeys();
        Trace(0, "Timer Startup=%d, hto=%d, shift=%d", IsUntouched(), CloseCountdown(), held.Bits());
        if ((!IsUntouched() && !IsUnderCursor()) || !held.shift) {
            CountDownToClose();
        }
    } else if (wheels_ && wheels_->Settle()) {
        Invalidate();
    } else {
        StopTimer(kMotionTimer);
    }
}

int TmyFloatingSelection2::Paint(HDC dc) {
    if (!face_) {
        return 0;
    }
    Trace(0, "Bitmap=%p", static_cast<void*>(&face_->Bitmap()));
    face_->Render(*wheels_, hoveredColumn_);

    RECT inside = Area();
    DrawBorder(dc, inside);
    const SelectedObject pen(dc, GetStockObject(BLACK_PEN));
    const SelectedObject brush(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, inside.left, inside.top, inside.right, inside.bottom);
    face_->Bitmap().Draw(dc, FaceRect().left, FaceRect().top);
    return 0;
}
