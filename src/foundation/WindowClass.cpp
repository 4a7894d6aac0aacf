#include "foundation/WindowClass.h"

#include "foundation/TmyThunk.h"

namespace {
// Holds each thread's PendingWindow. Not thread_local, whose slot MinGW does not give back when a DLL
// unloads.
constinit DWORD pendingSlot = TLS_OUT_OF_INDEXES;
}  // namespace

PendingWindow::PendingWindow(HWND& window, const TmyThunk& thunk) : window_(window), thunk_(thunk) {
    TlsSetValue(pendingSlot, this);
}

PendingWindow::~PendingWindow() {
    TlsSetValue(pendingSlot, nullptr);
}

LRESULT CALLBACK TmyInitialWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto* pending = static_cast<PendingWindow*>(TlsGetValue(pendingSlot));
    if (!pending) {
        return 0;
    }
    TlsSetValue(pendingSlot, nullptr);
    pending->window_ = window;
    const auto procedure = pending->thunk_.As<WNDPROC>();
    SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure));
    return procedure(window, message, wParam, lParam);
}

ATOM RegisterComponentClass(HINSTANCE module, HCURSOR cursor) {
    pendingSlot = TlsAlloc();
    WNDCLASSA windowClass{};
    windowClass.style = CS_PARENTDC;
    windowClass.lpfnWndProc = TmyInitialWndProc;
    windowClass.hInstance = module;
    windowClass.hCursor = cursor;
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    windowClass.lpszClassName = kComponentClassName;
    return RegisterClassA(&windowClass);
}

bool UnregisterComponentClass(HINSTANCE module) {
    TlsFree(std::exchange(pendingSlot, TLS_OUT_OF_INDEXES));
    return UnregisterClassA(kComponentClassName, module);
}
