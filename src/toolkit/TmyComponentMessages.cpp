// A component's window procedure.
#include <windows.h>

#include <imm.h>
#include <windowsx.h>

#include <algorithm>
#include <array>
#include <mutex>

#include "foundation/TmyApplication.h"
#include "foundation/TmyProfiler.h"
#include "toolkit/TmyBitmap.h"
#include "toolkit/TmyComponent.h"

namespace {

// What the trace shows of a message's parameter.
unsigned Low32(UINT_PTR value) {
    return static_cast<unsigned>(value);
}

MouseInput PointerInput(MouseAction action, WPARAM wParam, LPARAM lParam) {
    return {action, GET_KEYSTATE_WPARAM(wParam), GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
}

// From BeginPaint to EndPaint.
class PaintSession {
public:
    explicit PaintSession(HWND window) : window_(window), region_(MakeRegion({})) {
        // What another thread invalidates between these two calls would be validated but not painted.
        const std::scoped_lock lock(Application().InvalidateLock());
        hasWork_ = GetUpdateRgn(window, region_.Get(), FALSE) > NULLREGION;
        BeginPaint(window, &paint_);
    }
    PaintSession(const PaintSession&) = delete;
    PaintSession& operator=(const PaintSession&) = delete;
    ~PaintSession() { EndPaint(window_, &paint_); }

    bool HasWork() const { return hasWork_ && paint_.hdc; }
    HDC DC() const { return paint_.hdc; }
    HRGN Region() const { return region_.Get(); }

private:
    HWND window_;
    UniqueRegion region_;
    PAINTSTRUCT paint_{};
    bool hasWork_ = false;
};

}  // namespace

LRESULT CALLBACK TmyComponent::Dispatch(TmyControl* control, UINT message, WPARAM wParam, LPARAM lParam) {
    try {
        return static_cast<TmyComponent*>(control)->WndProc(message, wParam, lParam);
    } catch (...) {
        TmyDebugPrint("Exception in the handler of message %x\r\n", message);
        return 0;
    }
}

LRESULT TmyComponent::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
    const TmyProfileScope profiled(__LINE__, "myComponents", "TmyComponent::WndProc");
    if (!window_) {
        return 0;
    }
    const ControlRef self(this);
    OnMessage(this, message, wParam, lParam);
    if (message == WM_NULL) {
        return static_cast<LRESULT>(wParam);
    }
    if (const Answer answer = self ? HandleMessage(message, wParam, lParam) : std::nullopt) {
        return *answer;
    }
    return self ? CallPrevious(message, wParam, lParam) : 0;
}

TmyComponent::Answer TmyComponent::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message >= WM_USER) {
        HandleToolkitMessage(message, wParam, lParam);
        return {};
    }
    if (message >= WM_KEYFIRST && message <= WM_IME_KEYLAST) {
        return HandleKeyMessage(message, wParam, lParam);
    }
    if (message >= WM_MOUSEFIRST && message <= WM_CAPTURECHANGED) {
        return HandleMouseMessage(message, wParam, lParam);
    }
    if (message >= WM_CTLCOLOREDIT && message <= WM_CTLCOLORSTATIC) {
        return WMCtlColor(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    }
    switch (message) {
    case WM_PAINT:
        WMPaint(reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_ERASEBKGND:
        return WMEraseBackground(reinterpret_cast<HDC>(wParam));
    case WM_TIMER:
        Timer(wParam);
        return {};
    case WM_SETCURSOR:
        return LOWORD(lParam) == HTCLIENT ? Answer(WMSetCursor()) : std::nullopt;
    case WM_CONTEXTMENU:
        ContextMenu(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return 0;
    case WM_NOTIFY:
        return WMNotify(wParam, lParam);
    case WM_COMMAND: {
        TmyComponent* sender = TmyComponentFromWindow(reinterpret_cast<HWND>(lParam));
        return sender ? Answer(sender->Command(wParam)) : std::nullopt;
    }
    default:
        return HandleWindowMessage(message, wParam, lParam);
    }
}

TmyComponent::Answer TmyComponent::HandleWindowMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_DESTROY:
        return WMDestroy();
    case WM_CLOSE:
        return WMClose();
    case WM_SIZE:
        if (wParam != SIZE_MINIMIZED) {
            WMSize({LOWORD(lParam), HIWORD(lParam)});
        }
        break;
    case WM_WINDOWPOSCHANGING:
        WMWindowPosChanging(*reinterpret_cast<WINDOWPOS*>(lParam));
        break;
    case WM_WINDOWPOSCHANGED:
        WMWindowPosChanged(*reinterpret_cast<const WINDOWPOS*>(lParam));
        break;
    case WM_SHOWWINDOW:
        PostMessageA(window_, TMY_MSG_SHOW_NOTICE, wParam, lParam);
        break;
    case WM_ENABLE:
        SetEnabledState(wParam != 0);
        break;
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE) {
            Application().activeComponent = this;
        }
        break;
    case WM_SETFOCUS:
        WMSetFocus(reinterpret_cast<HWND>(wParam));
        break;
    case WM_KILLFOCUS:
        WMKillFocus(reinterpret_cast<HWND>(wParam));
        break;
    default:
        break;
    }
    return {};
}

TmyComponent::Answer TmyComponent::HandleKeyMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        KeyDownEvent(Low32(wParam), Low32(lParam));
        break;
    case WM_KEYUP:
        KeyUpEvent(Low32(wParam), Low32(lParam));
        break;
    case WM_CHAR:
        return WMChar(Low32(wParam), lParam);
    case WM_UNICHAR:
        Trace(0, "UNICHAR: %x %x", Low32(wParam), Low32(lParam));
        break;
    case WM_IME_STARTCOMPOSITION:
        Trace(0, "IME START: %x %x", Low32(wParam), Low32(lParam));
        break;
    case WM_IME_ENDCOMPOSITION:
        Trace(0, "IME END: %x %x", Low32(wParam), Low32(lParam));
        break;
    case WM_IME_COMPOSITION:
        Trace(0, "IME COMP: %x %x", Low32(wParam), Low32(lParam));
        WMImeComposition();
        break;
    default:
        break;
    }
    return {};
}

TmyComponent::Answer TmyComponent::HandleMouseMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_MOUSEMOVE:
        MouseEvent(PointerInput(MouseAction::Move, wParam, lParam));
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
        WMLeftButton(PointerInput(message == WM_LBUTTONDOWN ? MouseAction::LeftDown : MouseAction::LeftUp,
                                  wParam, lParam));
        break;
    case WM_RBUTTONDOWN:
        MouseEvent(PointerInput(MouseAction::RightDown, wParam, lParam));
        break;
    case WM_RBUTTONUP:
        MouseEvent(PointerInput(MouseAction::RightUp, wParam, lParam));
        break;
    case WM_MOUSEWHEEL:
        MouseEvent({.action = MouseAction::Wheel,
                    .keys = GET_KEYSTATE_WPARAM(wParam),
                    .wheelSteps = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA});
        return 0;
    case WM_CAPTURECHANGED:
        if (!isEndingClick_ && reinterpret_cast<HWND>(lParam) != window_) {
            DropCapture();
        }
        break;
    default:
        break;
    }
    return {};
}

void TmyComponent::HandleToolkitMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message < TMY_MSG_SHOW_NOTICE) {
        UserMessage(message - WM_USER, wParam, lParam);
    } else if (message == TMY_MSG_SHOW_NOTICE) {
        // The window may have changed again since, so it is asked, not the notice.
        TmyControl::Show((GetStyle() & WS_VISIBLE) != 0);
    } else if (message < WM_APP) {
        if (TmyControl* target = FindBySerial(lParam)) {
            target->ControlMessage(message - TMY_MSG_CONTROL_BASE, wParam);
        } else {
            Trace(0, "No control message");
        }
    }
}

LRESULT TmyComponent::WMDestroy() {
    const ControlRef self(this);
    isWindowDying_ = true;
    const LRESULT result = CallPrevious(WM_DESTROY, 0, 0);
    if (self) {
        WindowDestroyed();
    }
    if (self) {
        LetGoOfWindow();
    }
    return result;
}

TmyComponent::Answer TmyComponent::WMClose() {
    if (!modalLoop_) {
        return {};
    }
    Trace(0, "Ending Modal Loop");
    modalLoop_->End(kModalClosed);
    return 0;
}

void TmyComponent::WMSize(SIZE size) {
    // The border has to go from its old place and appear in its new one.
    const int border = GetBorderSize();
    if (size.cx != clientSize_.cx) {
        InvalidateRect({std::min(size.cx, clientSize_.cx) - border, 0, size.cx, size.cy});
    }
    if (size.cy != clientSize_.cy) {
        InvalidateRect({0, std::min(size.cy, clientSize_.cy) - border, size.cx, size.cy});
    }
    clientSize_ = size;
    ResizeBackBuffer();

    // An override of Resized need not call the base, so the layout is not left to it.
    const ControlRef self(this);
    AlignChildren();
    if (self) {
        Resized();
    }
    if (self) {
        RealignParent();
    }
}

void TmyComponent::WMWindowPosChanging(WINDOWPOS& position) {
    const RECT wanted = BoundsAfter(position);
    if (EqualRect(&wanted, &bounds_)) {
        return;
    }
    position.x = wanted.left;
    position.y = wanted.top;
    position.cx = WidthOf(wanted);
    position.cy = HeightOf(wanted);
    AdjustBounds(position.x, position.y, position.cx, position.cy);
    if (position.x != wanted.left || position.y != wanted.top) {
        position.flags &= ~SWP_NOMOVE;
    }
    if (position.cx != WidthOf(wanted) || position.cy != HeightOf(wanted)) {
        position.flags &= ~SWP_NOSIZE;
    }
}

void TmyComponent::WMWindowPosChanged(const WINDOWPOS& position) {
    bounds_ = BoundsAfter(position);
    if (position.flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW)) {
        PostMessageA(window_, TMY_MSG_SHOW_NOTICE, (position.flags & SWP_SHOWWINDOW) != 0, 0);
    }
    if ((position.flags & SWP_NOMOVE) == 0) {
        Moved();
    }
}

RECT TmyComponent::BoundsAfter(const WINDOWPOS& position) const {
    const POINT corner =
        position.flags & SWP_NOMOVE ? POINT{bounds_.left, bounds_.top} : POINT{position.x, position.y};
    const SIZE size = position.flags & SWP_NOSIZE ? SizeOf(bounds_) : SIZE{position.cx, position.cy};
    return RectAt(corner.x, corner.y, size.cx, size.cy);
}

bool TmyComponent::IsInSameTopLevel(HWND window) {
    TmyComponent* other = TmyComponentFromWindow(window);
    return other && other->GetWindowComponent() == GetWindowComponent();
}

void TmyComponent::WMSetFocus(HWND loser) {
    Trace(0, "WM_SETFOCUS");
    if (isTakingFocus_) {
        return;
    }
    if (!IsInSameTopLevel(loser)) {
        EndOfFocusPath()->SetFocus();
    } else if (!HasState(ControlState::FocusPath)) {
        SetFocusChild(this);
    }
}

// The path stays as it is, so that the focus returns to the same control.
void TmyComponent::WMKillFocus(HWND taker) {
    if (!IsInSameTopLevel(taker)) {
        EndOfFocusPath()->FocusChanged(false);
    }
}

void TmyComponent::WMPaint(HDC givenDC) {
    if (givenDC) {
        const SavedDC saved(givenDC);
        SelectObject(givenDC, GetStockObject(DC_PEN));
        SelectObject(givenDC, GetStockObject(DC_BRUSH));
        DoPaint(givenDC);
        return;
    }
    const ControlRef self(this);
    const PaintSession session(window_);
    if (!self || !session.HasWork()) {
        return;
    }
    // A child window draws with its parent's DC, which does not stop at the child's edges.
    const SavedDC saved(session.DC());
    SelectClipRgn(session.DC(), session.Region());
    if (BufferDC()) {
        PaintThroughBuffer(session.DC(), session.Region());
    } else {
        WMPaint(session.DC());
    }
}

void TmyComponent::PaintThroughBuffer(HDC dc, HRGN region) {
    const HWND window = window_;
    const std::shared_ptr<TmyBitmapDD> buffer = backBuffer_;
    SelectClipRgn(buffer->GetDC(), region);
    for (const UINT message : {WM_ERASEBKGND, WM_PAINT}) {
        SendMessageA(window, message, reinterpret_cast<WPARAM>(buffer->GetDC()), 0);
    }
    SelectClipRgn(buffer->GetDC(), nullptr);
    buffer->Draw(dc, 0, 0);
}

HDC TmyComponent::BufferDC() const {
    return backBuffer_ ? backBuffer_->GetDC() : nullptr;
}

bool TmyComponent::WMEraseBackground(HDC dc) {
    return (BufferDC() && dc != BufferDC()) || EraseBackground(dc);
}

int TmyComponent::Paint(HDC dc) {
    const ControlRef self(this);
    const int result = TmyControl::Paint(dc);
    if (self && isAdopted_) {
        CallPrevious(WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
    }
    return result;
}

bool TmyComponent::EraseBackground(HDC dc) {
    if (isAdopted_) {
        return CallPrevious(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) != 0;
    }
    const SavedDC saved(dc);
    for (const TmyControl* child : children_) {
        if (!child->window_ && child->CoversParent()) {
            ExcludeClip(dc, child->bounds_);
        }
    }
    TmyFillRect(dc, Area(), GetFaceColor());
    return true;
}

LRESULT TmyComponent::WMNotify(WPARAM wParam, LPARAM lParam) {
    CallPrevious(WM_NOTIFY, wParam, lParam);
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    TmyComponent* sender = header ? TmyComponentFromWindow(header->hwndFrom) : nullptr;
    return sender ? sender->Notify(header) : 0;
}

TmyComponent::Answer TmyComponent::WMCtlColor(HDC dc, HWND window) {
    const TmyComponent* sender = TmyComponentFromWindow(window);
    if (!sender) {
        Trace(0, "WM_CTLCOLOR with undefined handle %x, dc=%x", Low32(HandleToUlong(window)),
              Low32(HandleToUlong(dc)));
        return {};
    }
    const Look look = sender->CurrentLook();
    SetDCBrushColor(dc, look.field);
    SetBkColor(dc, look.field);
    ::SetTextColor(dc, look.text);
    SelectObject(dc, sender->GetFont());
    return reinterpret_cast<LRESULT>(GetStockObject(DC_BRUSH));
}

LRESULT TmyComponent::WMSetCursor() {
    POINT pointer = CursorPosition();
    ScreenToClient(window_, &pointer);
    const TmyControl* hit = ChildAt(pointer.x, pointer.y, true);
    const TmyControl* control = hit ? hit : this;
    while (!control->GetCursor() && control->parent_ && !control->isTopLevel_) {
        control = control->parent_;
    }
    const HCURSOR cursor = control->GetCursor() ? control->GetCursor() : Application().ArrowCursor();
    if (cursor != ::GetCursor()) {
        ::SetCursor(cursor);
    }
    return TRUE;
}

void TmyComponent::ContextMenu(int x, int y) {
    const bool byKeyboard = x == -1 && y == -1;
    const POINT position = byKeyboard ? CursorPosition() : POINT{x, y};
    OnContextMenu(this, position.x, position.y);
}

void TmyComponent::WMLeftButton(const MouseInput& input) {
    const ControlRef self(this);
    if (input.action == MouseAction::LeftDown) {
        SetCapture(window_);
    } else {
        isEndingClick_ = true;
        ReleaseCapture();
    }
    if (self) {
        isEndingClick_ = false;
        MouseEvent(input);
    }
}

LRESULT TmyComponent::WMChar(CharCode code, LPARAM lParam) {
    const ControlRef self(this);
    CharEvent(code, Low32(lParam));
    return self && isAdopted_ && code != 0 ? CallPrevious(WM_CHAR, code, lParam) : 0;
}

void TmyComponent::WMImeComposition() {
    std::array<wchar_t, 16> units{};
    const HIMC context = ImmGetContext(window_);
    // Negative on failure.
    const LONG bytes = std::clamp<LONG>(
        ImmGetCompositionStringW(context, GCS_COMPSTR, units.data(), sizeof units), 0, sizeof units);
    ImmReleaseContext(window_, context);
    Trace(0, "IME string: [%d] %x", static_cast<int>(bytes), units[0]);
    InputTextEvent(TmyWString(units.data(), bytes / sizeof(wchar_t)));
}
