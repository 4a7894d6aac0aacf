// A component's window, and the operations that act on it.
#include "toolkit/TmyComponent.h"

#include <mutex>

#include "foundation/TmyApplication.h"
#include "foundation/WindowClass.h"
#include "toolkit/TmyBitmap.h"

namespace {

constexpr UINT kInPlace = SWP_NOMOVE | SWP_NOSIZE;

WNDPROC ExchangeProcedure(HWND window, WNDPROC procedure) {
    return reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure)));
}

}  // namespace

TmyComponent* TmyComponentFromWindow(HWND window) {
    if (!window) {
        return nullptr;
    }
    const auto* procedure = reinterpret_cast<const void*>(GetWindowLongPtrA(window, GWLP_WNDPROC));
    auto* control = static_cast<TmyControl*>(Application().ControlByThunk(procedure));
    return control && control->Window() == window ? control->NearestComponent() : nullptr;
}

TmyComponent::TmyComponent(const TmyString& name, DWORD style, DWORD extendedStyle, int x, int y, int width,
                           int height, HWND parentWindow)
    : TmyControl(TmyComponentFromWindow(parentWindow), x, y, width, height) {
    TmyRegisterType(this, TypeId::Component, "Component");
    if (x == kCenterOnScreen && y == kCenterOnScreen) {
        bounds_ = RectAt((GetSystemMetrics(SM_CXFULLSCREEN) - width) / 2,
                         (GetSystemMetrics(SM_CYFULLSCREEN) - height) / 2, width, height);
    }
    SetState(ControlState::Hidden, (style & WS_VISIBLE) == 0);
    isTopLevel_ = (style & WS_CHILD) == 0 || !parent_;
    if (isTopLevel_ && parent_) {
        parent_->RemoveChild(this);
        parent_->ownedWindows_.push_back(this);
        SetParentDisabled(false);
    }
    CreateOwnWindow(name, style, extendedStyle, parentWindow);
    TmyComponent::UpdateRectFromWindow();
    Send(WM_SETFONT, reinterpret_cast<WPARAM>(GetFont()), TRUE);
    if (TmyComponent* parent = TmyComponentFromWindow(parentWindow)) {
        parent->ChildComponentCreated(this);
    }
}

TmyComponent::~TmyComponent() {
    BeginDeletion();
    if (modalLoop_ && !modalLoop_->HasEnded()) {
        modalLoop_->End(kModalClosed);
    }
    for (TmyComponent** note : {&Application().mainComponent, &Application().activeComponent}) {
        if (*note == this) {
            *note = nullptr;
        }
    }
    LetGoOfWindow();
    Application().FreeThunk(thunk_);
}

void TmyComponent::CreateOwnWindow(const TmyString& name, DWORD style, DWORD extendedStyle,
                                   HWND parentWindow) {
    thunk_ = Application().AllocThunk(Dispatch, this);
    if (!thunk_) {
        return;
    }
    // A window that fails half-way is destroyed again, which must not delete an object under construction.
    deleting_ = true;
    const PendingWindow pending(window_, *thunk_);
    window_ = CreateWindowExA(extendedStyle, kComponentClassName, name.CStr(), style, bounds_.left,
                              bounds_.top, WidthOf(bounds_), HeightOf(bounds_), parentWindow, nullptr,
                              Application().ModuleInstance(), this);
    deleting_ = false;
}

// The thunk is taken off first, so that nothing more reaches this object, whatever becomes of the window.
void TmyComponent::LetGoOfWindow() {
    const HWND window = std::exchange(window_, nullptr);
    if (!window) {
        return;
    }
    ExchangeProcedure(window, previousProcedure_);
    if (!isWindowDying_ && !DestroyWindow(window)) {
        PostMessageA(window, WM_CLOSE, 0, 0);  // it is another thread's
    }
}

void TmyComponent::AdoptWindow(HWND window) {
    if (!window || !thunk_) {
        return;
    }
    LetGoOfWindow();
    window_ = window;
    isAdopted_ = true;
    previousProcedure_ = ExchangeProcedure(window, thunk_->As<WNDPROC>());
}

TmyComponent* TmyComponent::GetWindowComponent() {
    return isTopLevel_ ? this : TmyControl::GetWindowComponent();
}

DWORD TmyComponent::GetStyle() const {
    return GetWindowLongA(window_, GWL_STYLE);
}

LRESULT TmyComponent::Send(UINT message, WPARAM wParam, LPARAM lParam) const {
    return window_ ? SendMessageA(window_, message, wParam, lParam) : 0;
}

LRESULT TmyComponent::CallPrevious(UINT message, WPARAM wParam, LPARAM lParam) const {
    return CallWindowProcA(previousProcedure_, window_, message, wParam, lParam);
}

void TmyComponent::Enable(bool enable) {
    const ControlRef self(this);
    EnableWindow(window_, enable);
    if (self) {
        TmyControl::Enable(IsWindowEnabled(window_));
    }
}

bool TmyComponent::IsEnabled() const {
    return !HasState(ControlState::ParentDisabled) && IsWindowEnabled(window_);
}

void TmyComponent::Show(bool show) {
    const ControlRef self(this);
    Reposition({}, kInPlace | (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
    if (self) {
        TmyControl::Show(show);
    }
}

bool TmyComponent::IsVisible() const {
    return IsWindowVisible(window_);
}

bool TmyComponent::HasFocus() const {
    return window_ && GetFocus() == window_;
}

// For TmyControl::SetFocus, which goes on to lay the focus path itself.
void TmyComponent::TakeWindowFocus() {
    const ControlRef self(this);
    SetState(ControlState::FocusPath, true);
    isTakingFocus_ = true;
    ::SetFocus(window_);
    if (self) {
        isTakingFocus_ = false;
    }
}

POINT TmyComponent::GetScreenPos(Corner corner) const {
    if (corner == Corner::Window) {
        RECT frame{};
        GetWindowRect(window_, &frame);
        return {frame.left, frame.top};
    }
    POINT origin{};
    ClientToScreen(window_, &origin);
    return origin;
}

// The rectangle of the control follows through WM_WINDOWPOSCHANGED.
void TmyComponent::Reposition(const RECT& bounds, UINT flags) {
    SetWindowPos(window_, nullptr, bounds.left, bounds.top, WidthOf(bounds), HeightOf(bounds),
                 flags | SWP_NOACTIVATE | SWP_NOZORDER);
}

void TmyComponent::SetBounds(int x, int y, int width, int height) {
    Reposition(RectAt(x, y, width, height), 0);
}

void TmyComponent::Move(int x, int y) {
    Reposition(RectAt(x, y, 0, 0), SWP_NOSIZE);
}

void TmyComponent::Resize(int width, int height) {
    Reposition(RectAt(0, 0, width == kKeepSize ? WidthOf(bounds_) : width,
                      height == kKeepSize ? HeightOf(bounds_) : height),
               SWP_NOMOVE);
}

SIZE TmyComponent::FrameSize() const {
    return {WidthOf(bounds_) - clientSize_.cx, HeightOf(bounds_) - clientSize_.cy};
}

void TmyComponent::SetClientSize(int width, int height) {
    Resize(width + FrameSize().cx, height + FrameSize().cy);
}

void TmyComponent::FitToChildren(int extraWidth, int extraHeight) {
    TmyControl::FitToChildren(extraWidth + FrameSize().cx, extraHeight + FrameSize().cy);
}

void TmyComponent::UpdateRectFromWindow() {
    RECT client{};
    ::GetClientRect(window_, &client);
    clientSize_ = SizeOf(client);
    if (GetWindowRect(window_, &bounds_) && (GetStyle() & WS_CHILD)) {
        MapWindowPoints(nullptr, ::GetParent(window_), reinterpret_cast<POINT*>(&bounds_), 2);
    }
}

void TmyComponent::RefreshFrame() {
    Reposition({}, kInPlace | SWP_FRAMECHANGED);
}

void TmyComponent::SetFont(HFONT font) {
    font_ = font;
    Send(WM_SETFONT, reinterpret_cast<WPARAM>(GetFont()), TRUE);
    TmyControl::SetFont(font);
}

// Storing a new value calls the setter once more, and that call is the one that reacts.
void TmyComponent::SetBorderWidth(int width) {
    if (width != GetBorderWidth()) {
        TmyControl::SetBorderWidth(width);
    } else {
        BorderChanged();
    }
}

void TmyComponent::SetBorderStyle(BorderStyle style) {
    if (style != GetBorderStyle()) {
        TmyControl::SetBorderStyle(style);
    } else {
        BorderChanged();
    }
}

void TmyComponent::BorderChanged() {
    const ControlRef self(this);
    AlignChildren();
    if (self) {
        RefreshFrame();
    }
}

void TmyComponent::Invalidate() {
    InvalidateUncovered();
}

void TmyComponent::InvalidateRgn(HRGN region) {
    const std::scoped_lock lock(Application().InvalidateLock());
    // A null window would mean the whole screen.
    if (window_) {
        ::InvalidateRgn(window_, region, TRUE);
    }
}

void TmyComponent::Update() {
    UpdateWindow(window_);
}

HDC TmyComponent::GetDC() {
    return window_ ? ::GetDC(window_) : nullptr;
}

void TmyComponent::ReleaseDC(HDC dc) {
    ::ReleaseDC(window_, dc);
}

void TmyComponent::SetRedraw(bool redraw) {
    Send(WM_SETREDRAW, redraw);
    if (redraw && window_) {
        RedrawWindow(
            window_, nullptr, nullptr,
            RDW_INVALIDATE | RDW_ERASE | RDW_INTERNALPAINT | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
    }
}

void TmyComponent::SetDoubleBuffered(bool buffered) {
    if (buffered != IsDoubleBuffered()) {
        backBuffer_ = buffered ? std::make_shared<TmyBitmapDD>(GetWidth(), GetHeight()) : nullptr;
        Invalidate();
    }
}

void TmyComponent::ResizeBackBuffer() {
    if (backBuffer_ && (backBuffer_->Width() != GetWidth() || backBuffer_->Height() != GetHeight())) {
        backBuffer_ = std::make_shared<TmyBitmapDD>(GetWidth(), GetHeight());
    }
}

void TmyComponent::SetText(const TmyString& text) {
    SetTextChars(text.CStr());
}

void TmyComponent::SetTextChars(const char* text) {
    Invalidate();
    Send(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}

TmyString TmyComponent::GetText() const {
    const int size = GetTextLength() + 1;
    TmyString text;
    GetTextBuf(text.MakeUnique(size), size);
    text.UpdateLength();
    return text;
}

int TmyComponent::GetTextBuf(char* buffer, int size) const {
    return static_cast<int>(Send(WM_GETTEXT, size, reinterpret_cast<LPARAM>(buffer)));
}

int TmyComponent::GetTextLength() const {
    return static_cast<int>(Send(WM_GETTEXTLENGTH));
}

bool TmyComponent::StartTimer(TimerId id, uint32_t periodMs) {
    return window_ && SetTimer(window_, id, periodMs, nullptr) != 0;
}

void TmyComponent::StopTimer(TimerId id) {
    if (window_) {
        KillTimer(window_, id);
    }
}

bool TmyComponent::PostUserMessage(uint32_t code, WPARAM wParam, LPARAM lParam) {
    return window_ && code <= kMaxUserCode && PostMessageA(window_, WM_USER + code, wParam, lParam);
}

void TmyComponent::PostControlMessageDirect(TmyControl* target, uint32_t code, WPARAM parameter) {
    if (window_ && target && code < WM_APP - TMY_MSG_CONTROL_BASE) {
        PostMessageA(window_, TMY_MSG_CONTROL_BASE + code, parameter, target->serial_);
    }
}

int TmyComponent::ShowModal(HWND owner) {
    if (modalLoop_ || !window_) {
        return kModalClosed;
    }
    if (!owner && parent_) {
        owner = parent_->Window();
    }
    const ControlRef self(this);
    const HWND dialog = window_;
    ModalLoop loop(owner);
    modalLoop_ = &loop;

    const bool ownerWasEnabled = owner && !EnableWindow(owner, FALSE);
    if (self) {
        SetParentDisabled(false);
        Show(true);
    }
    SetWindowPos(dialog, nullptr, 0, 0, 0, 0, kInPlace | SWP_NOZORDER);  // activates it

    const int result = loop.Run(dialog);

    // The owner comes back first, or Windows would activate another program as the dialog goes.
    if (owner) {
        EnableWindow(owner, ownerWasEnabled);
        SetForegroundWindow(owner);
    }
    if (self) {
        modalLoop_ = nullptr;
        Show(false);
    }
    return result;
}

void TmyComponent::EndModal(int result) {
    if (modalLoop_) {
        modalLoop_->End(result);
    } else if (TmyComponent* above = parent_ ? parent_->NearestComponent() : nullptr) {
        above->EndModal(result);
    }
}
