// A control with a window of its own: every form, dialog and pop-up. It turns the window's messages into the
// calls of TmyControl.
//
// Deleting the component destroys the window, and destroying the window deletes the component. That happens
// when the user closes it and when its owner goes, so hold a top-level one in an OwnedControl or a
// ControlRef, never on the stack or in a std::unique_ptr.
#pragma once

#include "toolkit/ModalLoop.h"
#include "toolkit/TmyControl.h"

class TmyBitmapDD;

// Messages from WM_USER up to the show notice go to UserMessage. Those from WM_APP on are the forms' own.
inline constexpr UINT TMY_MSG_SHOW_NOTICE = 0x7998;
inline constexpr UINT TMY_MSG_CONTROL_BASE = 0x7999;

// As both x and y of a new window: in the middle of the screen.
inline constexpr int kCenterOnScreen = -1;
// As a width or height for Resize.
inline constexpr int kKeepSize = -1;

class TmyComponent : public TmyControl {
public:
    static constexpr uint32_t kMaxUserCode = 0x4000;

    // Without WS_CHILD, `parentWindow` is the owner: the component inherits from it but is not its child.
    TmyComponent(const TmyString& name, DWORD style, DWORD extendedStyle, int x, int y, int width, int height,
                 HWND parentWindow);
    ~TmyComponent() override;

    TmyComponent* GetWindowComponent() override;
    DWORD GetStyle() const;
    // Gives up the own window for a native one, such as an "EDIT", which still gets what is not handled here.
    void AdoptWindow(HWND window);

    void Enable(bool enable) override;
    bool IsEnabled() const override;
    // Does not activate.
    void Show(bool show) override;
    bool IsVisible() const override;
    bool HasFocus() const override;

    int GetWidth() const override { return clientSize_.cx; }
    int GetHeight() const override { return clientSize_.cy; }
    POINT GetOriginInWindow() const override { return {}; }
    POINT GetScreenPos(Corner corner = Corner::Client) const override;
    // These three mean the whole window, with its frame.
    void SetBounds(int x, int y, int width, int height) override;
    void Move(int x, int y) override;
    void Resize(int width, int height) override;
    virtual void SetClientSize(int width, int height);
    void FitToChildren(int extraWidth, int extraHeight) override;
    virtual void UpdateRectFromWindow();
    // Has Windows compute and paint the non-client area again.
    void RefreshFrame();

    void SetFont(HFONT font) override;
    void SetBorderWidth(int width) override;
    void SetBorderStyle(BorderStyle style) override;

    void Invalidate() override;
    void InvalidateRgn(HRGN region) override;
    void Update() override;
    HDC GetDC() override;
    void ReleaseDC(HDC dc) override;
    virtual void SetRedraw(bool redraw);
    virtual bool IsDoubleBuffered() const { return backBuffer_ != nullptr; }
    virtual void SetDoubleBuffered(bool buffered);
    void ResizeBackBuffer();

    virtual void SetText(const TmyString& text);
    virtual void SetTextChars(const char* text);
    virtual TmyString GetText() const;
    virtual int GetTextBuf(char* buffer, int size) const;
    virtual int GetTextLength() const;

    // Window timers, whose ids the caller chooses. They end with the window.
    bool StartTimer(TimerId id, uint32_t periodMs);
    void StopTimer(TimerId id);

    // False for a code above kMaxUserCode. Any thread.
    virtual bool PostUserMessage(uint32_t code, WPARAM wParam = 0, LPARAM lParam = 0);
    virtual void PostControlMessageDirect(TmyControl* target, uint32_t code, WPARAM parameter);

    // Shows the window, with the owner (or else the parent) disabled, until EndModal; then hides it. The
    // result is kModalClosed for any other end, and for a window that is modal already. The dialog, its owner
    // and the caller may all have been deleted by then.
    int ShowModal(HWND owner = nullptr);
    // Ends the loop of this component or else of the nearest modal one above it. `result` is not 0.
    void EndModal(int result);
    bool IsModal() const { return modalLoop_ != nullptr; }

    // Sees every message first and may change it. With WM_NULL as the message, wParam is the answer.
    TmyEvent<void(TmyComponent* sender, UINT& message, WPARAM& wParam, LPARAM& lParam)> OnMessage;
    // In screen coordinates.
    TmyEvent<void(TmyComponent* sender, int x, int y)> OnContextMenu;

protected:
    // Forms override it and call it for what they do not handle. The component may be gone afterwards.
    virtual LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam);

    int Paint(HDC dc) override;
    virtual bool EraseBackground(HDC dc);
    // WM_COMMAND and WM_NOTIFY, handed back by the parent to the window that sent them.
    virtual LRESULT Command(WPARAM /*wParam*/) { return 0; }
    virtual LRESULT Notify(NMHDR* /*header*/) { return 0; }
    virtual void ContextMenu(int x, int y);
    virtual void ChildComponentCreated(TmyComponent* /*child*/) {}
    virtual void UserMessage(uint32_t /*code*/, WPARAM /*wParam*/, LPARAM /*lParam*/) {}
    // The window is being destroyed, and not by the destructor.
    virtual void WindowDestroyed() { Delete(); }

private:
    friend class TmyControl;

    // A message's answer. None: the window's previous procedure gives it.
    using Answer = std::optional<LRESULT>;

    static LRESULT CALLBACK Dispatch(TmyControl* control, UINT message, WPARAM wParam, LPARAM lParam);

    void CreateOwnWindow(const TmyString& name, DWORD style, DWORD extendedStyle, HWND parentWindow);
    void LetGoOfWindow();
    void Reposition(const RECT& bounds, UINT flags);
    SIZE FrameSize() const;
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    LRESULT CallPrevious(UINT message, WPARAM wParam, LPARAM lParam) const;
    void BorderChanged();
    void TakeWindowFocus();

    Answer HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    Answer HandleWindowMessage(UINT message, WPARAM wParam, LPARAM lParam);
    Answer HandleKeyMessage(UINT message, WPARAM wParam, LPARAM lParam);
    Answer HandleMouseMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void HandleToolkitMessage(UINT message, WPARAM wParam, LPARAM lParam);

    LRESULT WMDestroy();
    Answer WMClose();
    void WMSize(SIZE size);
    void WMWindowPosChanging(WINDOWPOS& position);
    void WMWindowPosChanged(const WINDOWPOS& position);
    RECT BoundsAfter(const WINDOWPOS& position) const;
    void WMSetFocus(HWND loser);
    void WMKillFocus(HWND taker);
    void WMPaint(HDC givenDC);
    void PaintThroughBuffer(HDC dc, HRGN region);
    HDC BufferDC() const;
    bool WMEraseBackground(HDC dc);
    LRESULT WMNotify(WPARAM wParam, LPARAM lParam);
    Answer WMCtlColor(HDC dc, HWND window);
    LRESULT WMSetCursor();
    void WMLeftButton(const MouseInput& input);
    LRESULT WMChar(CharCode code, LPARAM lParam);
    void WMImeComposition();
    bool IsInSameTopLevel(HWND window);

    TmyThunk* thunk_ = nullptr;
    WNDPROC previousProcedure_ = DefWindowProcA;
    bool isAdopted_ = false;
    bool isWindowDying_ = false;
    bool isTakingFocus_ = false;
    bool isEndingClick_ = false;
    SIZE clientSize_{};
    std::shared_ptr<TmyBitmapDD> backBuffer_;  // shared with a paint in progress
    ModalLoop* modalLoop_ = nullptr;
};

// Null for a window that is not a component of this module.
TmyComponent* TmyComponentFromWindow(HWND window);
