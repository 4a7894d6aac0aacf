#include "toolkit/WindowFixture.h"

#include <algorithm>
#include <deque>

#include "foundation/TmyApplication.h"
#include "support/ProcessResources.h"
#include "support/WaitFor.h"
#include "toolkit/Color.h"
#include "toolkit/TmyBitmap.h"

namespace {

std::deque<std::function<void()>> laterActions;

void CALLBACK RunNextAction(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    if (!laterActions.empty()) {
        const std::function<void()> action = std::move(laterActions.front());
        laterActions.pop_front();
        action();
    }
}

POINT OnScreen(const TmyControl* control, Position position) {
    const POINT inside = position.value_or(POINT{control->GetWidth() / 2, control->GetHeight() / 2});
    const POINT origin = control->GetScreenPos();
    return {origin.x + inside.x, origin.y + inside.y};
}

void SendMouse(HWND ownWindow, UINT message, MouseKeys keys, POINT point) {
    const HWND window = GetCapture() ? GetCapture() : ownWindow;
    ScreenToClient(window, &point);
    SendMessageA(window, message, keys, MAKELPARAM(point.x, point.y));
}

HWND WindowOf(TmyControl* control) {
    return control->NearestComponent()->Window();
}

void SetKey(BYTE key, bool down) {
    // After a change of focus the X server reports its own idea of the keyboard, which would undo ours.
    // Reading a pixel waits until it has had its say.
    GetPixel(ScreenDC(), 0, 0);
    EXPECT_TRUE(PumpUntil([=] {
        keybd_event(key, 0, down ? 0 : KEYEVENTF_KEYUP, 0);
        PumpMessages();
        return (GetAsyncKeyState(key) < 0) == down;
    }));
}

void Capture(TmyControl* control, const RECT& area, TmyBitmap32& shot) {
    RedrawWindow(control->GetWindowComponent()->Window(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    const ControlDC dc(*control->NearestComponent());
    const POINT origin = control->GetOriginInWindow();
    BitBlt(shot.GetDC(), 0, 0, shot.Width(), shot.Height(), dc, origin.x + area.left, origin.y + area.top,
           SRCCOPY);
}

BOOL CALLBACK CountWindow(HWND, LPARAM count) {
    ++*reinterpret_cast<int*>(count);
    return TRUE;
}

}  // namespace

void PumpMessages() {
    // Bounded, as a fast timer on a slow machine never leaves the queue empty.
    MSG message;
    for (int left = 200; left > 0 && PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE); --left) {
        DispatchMessageA(&message);
    }
}

bool PumpUntil(const std::function<bool()>& condition) {
    return WaitFor([&] {
        PumpMessages();
        return condition();
    });
}

void RunLater(std::function<void()> action) {
    laterActions.push_back(std::move(action));
    SetTimer(nullptr, 0, USER_TIMER_MINIMUM, RunNextAction);
}

void MoveMouse(TmyControl* control, Position position, MouseKeys keys) {
    SendMouse(WindowOf(control), WM_MOUSEMOVE, keys, OnScreen(control, position));
}

void PressMouse(TmyControl* control, Position position) {
    SendMouse(WindowOf(control), WM_LBUTTONDOWN, MK_LBUTTON, OnScreen(control, position));
}

void ReleaseMouse(TmyControl* control, Position position) {
    SendMouse(WindowOf(control), WM_LBUTTONUP, 0, OnScreen(control, position));
}

void ClickMouse(TmyControl* control, Position position) {
    // The press may delete the control.
    const HWND window = WindowOf(control);
    const POINT point = OnScreen(control, position);
    SendMouse(window, WM_LBUTTONDOWN, MK_LBUTTON, point);
    SendMouse(window, WM_LBUTTONUP, 0, point);
}

void PlaceCursor(const TmyControl* control, Position position) {
    const POINT point = OnScreen(control, position);
    SetCursorPos(point.x, point.y);
}

void PressKey(VirtualKey key) {
    SendMessageA(GetFocus(), WM_KEYDOWN, key, 1);
    SendMessageA(GetFocus(), WM_KEYUP, key, MAKELPARAM(1, KF_UP | KF_REPEAT));
}

void TypeText(std::string_view text) {
    for (const unsigned char character : text) {
        SendMessageA(GetFocus(), WM_CHAR, character, 1);
    }
}

void TurnWheel(int steps) {
    SendMessageA(GetFocus(), WM_MOUSEWHEEL, MAKEWPARAM(0, steps * WHEEL_DELTA), 0);
}

HeldKey::HeldKey(BYTE key) : key_(key) {
    SetKey(key_, true);
}

HeldKey::~HeldKey() {
    SetKey(key_, false);
}

COLORREF PixelAt(TmyControl* control, int x, int y) {
    TmyBitmap32 shot(1, 1);
    Capture(control, RectAt(x, y, 1, 1), shot);
    return TmySwapRedBlue(shot.GetPixel(0, 0));
}

int CountPixels(TmyControl* control, COLORREF color, std::optional<RECT> area) {
    const RECT rect = area.value_or(control->Area());
    TmyBitmap32 shot(WidthOf(rect), HeightOf(rect));
    Capture(control, rect, shot);
    int count = 0;
    for (int y = 0; y < shot.Height(); ++y) {
        count += static_cast<int>(std::ranges::count(shot.Row(y), color, TmySwapRedBlue));
    }
    return count;
}

ResourceCounts ResourceCounts::Now() {
    ResourceCounts counts{.gdiObjects = static_cast<int>(CountGdiObjects()),
                          .thunks = Application().ThunksInUse()};
    EnumThreadWindows(GetCurrentThreadId(), CountWindow, reinterpret_cast<LPARAM>(&counts.windows));
    return counts;
}

void PrintTo(const ResourceCounts& counts, std::ostream* out) {
    *out << counts.gdiObjects << " GDI objects, " << counts.windows << " windows, " << counts.thunks
         << " thunks";
}

WindowFixture::WindowFixture() {
    SetCursorPos(0, 0);
    form_.Reset(new TmyComponent("Test", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, WS_EX_TOPMOST, 40, 40,
                                 kWindowWidth, kWindowHeight, nullptr));
    SetForegroundWindow(form_->Window());
    form_->SetFocus();
    PumpMessages();
}

WindowFixture::~WindowFixture() {
    laterActions.clear();
    form_.Reset();
    PumpMessages();
}
