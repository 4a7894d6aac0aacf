// The base of everything on the screen: a rectangle in its parent, which paints into the parent's device
// context and gets its input from the parent. At the root of each tree is a TmyComponent, which has a window.
//
// Controls are made with new, and a parent deletes its children. Any handler may delete any control; see
// ControlRef.h. Everything here is for the UI thread, except Invalidate and PostControlMessage.
#pragma once

#include <bitset>
#include <optional>
#include <vector>

#include "foundation/TmyEvent.h"
#include "foundation/TmyWString.h"
#include "toolkit/ControlRef.h"
#include "toolkit/Gdi.h"
#include "toolkit/Geometry.h"
#include "toolkit/Input.h"
#include "toolkit/TmyPalette.h"

class TmyComponent;
class TmyThunk;

enum class ControlState {
    Disabled,
    Hidden,
    Modern,   // flat borders and glowing buttons
    Overlay,  // painted on top of its parent, not in place of it
    ParentDisabled,
    TabStop,     // takes the focus by Tab and by a click
    FocusPath,   // it or a descendant has the focus, or gets it back with the window
    KeyPreview,  // the window component hears of its key-downs
    Count,
};

// The order in which children claim their parent's client area: Top and Bottom, then Left and Right, then
// the Inner two between those columns. Fill gets what is left.
enum class Align { None, Top, Bottom, Left, Right, InnerTop, InnerBottom, Fill };

// Which corner GetScreenPos means. They differ only for a window with a frame.
enum class Corner { Client, Window };

using TimerId = UINT_PTR;
inline constexpr TimerId kNoTimer = 0;

inline constexpr HFONT kInheritFont = nullptr;

// What DrawBorder should not take from the palette.
struct BorderOverrides {
    std::optional<BorderStyle> style{};
    std::optional<int> width{};
    std::optional<uint8_t> shade{};
    std::optional<COLORREF> face{};
    std::optional<COLORREF> line{};
};

class TmyControl : public TmyObject {
public:
    using MouseHandler = TmyEvent<void(TmyControl* sender, MouseKeys keys, int x, int y)>;
    using KeyHandler = TmyEvent<void(TmyControl* sender, VirtualKey key, KeyFlags flags)>;

    // Becomes the parent's last child, and takes over its palette, font, cursor and style.
    TmyControl(TmyControl* parent, int x, int y, int width, int height);
    ~TmyControl() override;

    // As delete, but does nothing when the control is already on its way out.
    void Delete();
    // For ControlRef.
    std::weak_ptr<const void> Life() const { return life_; }

    // ---- The tree

    virtual TmyControl* GetParent() const { return parent_; }
    // The top-level window that the control is in. Null for a tree without one.
    virtual TmyComponent* GetWindowComponent();
    // The control itself if it has a window, or else the one in whose window it is painted.
    TmyComponent* NearestComponent();
    // Null for a windowless control.
    HWND Window() const { return window_; }
    // Where children overlap, the earlier one is seen and clicked.
    const std::vector<TmyControl*>& Children() const { return children_; }
    virtual void AddChild(TmyControl* child);
    virtual void RemoveChild(TmyControl* child);
    // The control itself counts.
    bool IsDescendant(const TmyControl* control) const;
    // Disabled and hidden children are passed over. With `deep`, the innermost one.
    TmyControl* ChildAt(int x, int y, bool deep) const;

    // ---- State

    bool HasState(ControlState state) const { return state_[static_cast<size_t>(state)]; }
    virtual void Enable(bool enable);
    virtual bool IsEnabled() const;
    void SetParentDisabled(bool disabled) { SetState(ControlState::ParentDisabled, disabled); }
    virtual void Show(bool show);
    virtual bool IsVisible() const;
    virtual void SetOverlay(bool overlay);
    // For the whole subtree.
    virtual void SetModernStyle(bool modern);
    bool IsModern() const { return HasState(ControlState::Modern); }
    // Neither the cursor nor the font is owned. A null cursor shows the parent's.
    virtual void SetCursor(HCURSOR cursor) { cursor_ = cursor; }
    virtual HCURSOR GetCursor() const { return cursor_; }
    // The tooltip's text for this control.
    void SetHint(const TmyString& text);

    // ---- Layout

    // In the parent's coordinates; for a top-level window, on the screen.
    const RECT& Bounds() const { return bounds_; }
    int GetLeft() const { return bounds_.left; }
    int GetTop() const { return bounds_.top; }
    // Of a window, its client area.
    virtual int GetWidth() const { return WidthOf(bounds_); }
    virtual int GetHeight() const { return HeightOf(bounds_); }
    // In the control's own coordinates: all of it, and what lies inside the border.
    RECT Area() const { return RectAt(0, 0, GetWidth(), GetHeight()); }
    virtual RECT GetClientRect() const;
    virtual POINT GetOriginInWindow() const;
    virtual POINT GetScreenPos(Corner corner = Corner::Client) const;
    // The right and bottom edges count as inside.
    bool IsUnderCursor() const;

    virtual void SetBounds(int x, int y, int width, int height);
    virtual void Move(int x, int y);
    virtual void Resize(int width, int height);
    virtual void SetAlign(Align align);
    Align GetAlign() const { return align_; }
    virtual void AlignChildren();
    virtual void FitToChildren(int extraWidth, int extraHeight);

    // ---- Colours and font. A setter gives the control a palette of its own. The palette also calls the
    // setters when a shared entry has changed, so an override can react to either.

    TmyPalette& Palette() { return palette_; }
    const TmyPalette& Palette() const { return palette_; }
    virtual void SetColor(PaletteEntry entry, uint32_t value);
    virtual void SetFaceColor(COLORREF color);
    virtual void SetFieldColor(COLORREF color);
    virtual void SetTextColor(COLORREF color);
    virtual void SetDisabledTextColor(COLORREF color);
    virtual void SetBorderWidth(int width);
    virtual void SetBorderStyle(BorderStyle style);
    virtual void SetBorderShade(uint8_t shade);

    uint32_t GetPaletteEntry(PaletteEntry entry) const { return palette_.GetEntry(entry); }
    COLORREF GetFaceColor() const { return GetPaletteEntry(PaletteEntry::Face); }
    COLORREF GetFieldColor() const { return GetPaletteEntry(PaletteEntry::Field); }
    COLORREF GetTextColor() const { return GetPaletteEntry(PaletteEntry::Text); }
    COLORREF GetDisabledTextColor() const { return GetPaletteEntry(PaletteEntry::DisabledText); }
    int GetBorderWidth() const { return palette_.GetLook().borderWidth; }
    BorderStyle GetBorderStyle() const { return palette_.GetLook().borderStyle; }
    uint8_t GetBorderShade() const { return palette_.GetLook().borderShade; }
    int GetBorderSize(std::optional<BorderStyle> style = {}, std::optional<int> width = {}) const;
    // The palette as it is to be painted now: while disabled, text and frame have the disabled colour.
    Look CurrentLook() const;

    virtual void SetFont(HFONT font);
    // The own font, or else the inherited one.
    HFONT GetFont() const;
    int GetTextHeight() const { return textHeight_; }
    // One line. An empty text has no width but the line's height. Given a DC and no font, in the DC's font.
    SIZE MeasureText(const TmyString& text, HFONT font = nullptr, HDC dc = nullptr) const;

    // ---- Painting

    // All that no child covers.
    virtual void Invalidate();
    virtual void InvalidateRect(const RECT& rect);
    virtual void InvalidateRgn(HRGN region);
    // Paints what is invalid, now.
    virtual void Update();
    // For drawing outside Paint; see ControlDC.
    virtual HDC GetDC();
    virtual void ReleaseDC(HDC dc);
    // The children, then Paint, then the overlays.
    virtual void DoPaint(HDC dc);

    // Shrinks `rect` to the inside.
    void DrawBorder(HDC dc, RECT& rect, const BorderOverrides& overrides = {}) const;
    void DrawText(HDC dc, const RECT& area, const TmyString& text, Placement placement,
                  std::optional<COLORREF> color = {}) const;

    // ---- Focus

    void SetTabStop(bool tabStop) { SetState(ControlState::TabStop, tabStop); }
    // False for a control that is hidden or disabled.
    virtual bool SetFocus();
    virtual bool HasFocus() const;
    // Leads the focus path to a child or to the control itself. Null takes the control off the path.
    virtual void SetFocusChild(TmyControl* child);
    // False when the subtree has no further tab stop in that direction.
    bool FocusNext(bool forward);
    virtual void SetKeyPreview(bool preview) { SetState(ControlState::KeyPreview, preview); }
    virtual bool GetKeyPreview() const { return HasState(ControlState::KeyPreview); }

    // ---- Input on its way down the tree: the mouse by position, the rest along the focus path

    virtual void MouseEvent(const MouseInput& input);
    virtual void KeyDownEvent(VirtualKey key, KeyFlags flags);
    virtual void KeyUpEvent(VirtualKey key, KeyFlags flags);
    virtual void CharEvent(CharCode& code, KeyFlags flags);
    virtual void InputTextEvent(const TmyWString& text);
    // Climbs back up from the focused control until a handler stops it.
    virtual void MouseWheel(int steps, MouseKeys keys, TmyControl* origin);
    // Whether the left button went down on this control or inside it, and is still down.
    bool IsCaptured() const;

    // ---- Later

    // Calls Timer every period, until StopTimer or the control's end. See also ControlTimer.
    TimerId StartTimer(uint32_t periodMs);
    void StopTimer(TimerId id);
    // The target's ControlMessage is called after a trip through the message queue, if it still exists.
    virtual void PostControlMessage(TmyControl* target, uint32_t code, WPARAM parameter);

    // The system's message box. A null caption shows the program's name.
    int MessageBox(const char* text, UINT type, const char* caption = nullptr);

    // ---- Events

    TmyEvent<void(TmyControl* sender, TimerId id)> OnTimer;
    TmyEvent<void(TmyControl* sender, int x, int y)> OnDblClick;
    MouseHandler OnMouseDown;  // either button
    MouseHandler OnMouseUp;
    MouseHandler OnMouseMove;
    MouseHandler OnRightMouseDown;
    MouseHandler OnRightMouseUp;
    TmyEvent<void(TmyControl* sender)> OnMouseHover;
    TmyEvent<void(TmyControl* origin, int steps, MouseKeys keys, bool& passOn)> OnWheel;
    KeyHandler OnKeyDown;
    KeyHandler OnKeyUp;
    TmyEvent<void(TmyControl* sender, CharCode& code, KeyFlags flags)> OnChar;
    TmyEvent<void(TmyControl* child, VirtualKey& key, KeyFlags flags)> OnChildKeyDown;
    TmyEvent<void(TmyControl* sender, bool gained)> OnFocus;
    TmyEvent<void(TmyControl* sender)> OnResize;
    TmyEvent<int(TmyControl* sender, HDC dc)> OnPaint;
    // By then only the TmyControl part of the sender is left.
    TmyEvent<void(TmyControl* sender)> OnDestroy;

protected:
    // ---- For derived controls to override. Most fire the event of the same name, so after calling the base
    // an override checks a ControlRef to itself.

    virtual int Paint(HDC dc) { return OnPaint(this, dc); }
    virtual void LButtonDown(MouseKeys keys, int x, int y) { OnMouseDown(this, keys, x, y); }
    virtual void LButtonUp(MouseKeys keys, int x, int y) { OnMouseUp(this, keys, x, y); }
    virtual void RButtonDown(MouseKeys keys, int x, int y);
    virtual void RButtonUp(MouseKeys keys, int x, int y);
    virtual void MouseMove(MouseKeys keys, int x, int y);
    // After the LButtonUp of the second click.
    virtual void DoubleClick(int x, int y) { OnDblClick(this, x, y); }
    virtual void MouseHover() { OnMouseHover(this); }
    // Another window has taken the mouse, so no LButtonUp will follow the LButtonDown.
    virtual void CaptureLost() {}
    virtual void KeyDown(VirtualKey key, KeyFlags flags);
    virtual void KeyUp(VirtualKey key, KeyFlags flags) { OnKeyUp(this, key, flags); }
    virtual void Char(CharCode& code, KeyFlags flags) { OnChar(this, code, flags); }
    virtual void InputText(const TmyWString& /*text*/) {}
    virtual void ChildKeyDown(TmyControl* child, VirtualKey& key, KeyFlags flags);
    virtual void FocusChanged(bool gained) { OnFocus(this, gained); }
    // May correct a new rectangle before it is applied.
    virtual void AdjustBounds(int& /*x*/, int& /*y*/, int& /*width*/, int& /*height*/) {}
    virtual void Moved() {}
    virtual void Resized();
    virtual void ChildAppended(TmyControl* /*formerLast*/) {}
    virtual void VisibilityChanged(bool visible);
    virtual void SetEnabledState(bool enabled);
    virtual void ParentEnabledChanged(bool parentEnabled);
    virtual void EnabledChanged() {}
    virtual void Timer(TimerId id) { OnTimer(this, id); }
    virtual void ControlMessage(uint32_t /*code*/, WPARAM /*parameter*/) {}

    void SetState(ControlState state, bool on) { state_[static_cast<size_t>(state)] = on; }
    // All that the border will not cover.
    RECT AreaToFill() const;
    // The colour around the control.
    COLORREF OutsideColor() const;
    // As DrawText, but embossed against the face colour, not the field colour.
    void DrawTextOnFace(HDC dc, const RECT& area, const TmyString& text, Placement placement) const;

private:
    friend class TmyComponent;
    friend class TmyHoveringMonitor;

    struct Release {
        DWORD tickMs;
        POINT position;
    };

    static void CALLBACK TmyControlTimerProc(TmyControl* control, UINT message, TimerId id, DWORD tickMs);

    template <class Visit>
    bool ForEachChild(Visit visit);
    void BeginDeletion();
    void LeaveHelpers();
    void DeleteChildren();
    TmyControl* FindBySerial(LPARAM serial);
    bool TellChildrenEnabled();

    void RealignParent();
    void InvalidateForBounds(const RECT& bounds);
    bool CoversParent() const { return !HasState(ControlState::Hidden) && !HasState(ControlState::Overlay); }
    void InvalidateUncovered();
    void MeasureFont();
    void PaintChildren(HDC dc, bool overlays);

    TmyControl* FocusedChild() const;
    TmyControl* EndOfFocusPath();
    TmyControl* MouseTarget(const MouseInput& input);
    void HandleMouse(const MouseInput& input);
    void HandleMove(const MouseInput& input);
    void HandleLeftDown(const MouseInput& input);
    void HandleLeftUp(const MouseInput& input);
    void HandleTab();
    void DropCapture();

    std::shared_ptr<const void> life_ = std::make_shared<char>();
    // Names the control in posted messages, where an address might by then be another control's.
    const LPARAM serial_;
    bool deleting_ = false;

    TmyControl* parent_;
    // A top-level window may have a parent to inherit from, but is not among its children.
    bool isTopLevel_ = false;
    std::vector<TmyControl*> children_;  // changed under the invalidate lock
    std::vector<TmyControl*> ownedWindows_;
    TmyControl* captured_ = nullptr;  // a child, or the control itself
    HWND window_ = nullptr;

    std::bitset<static_cast<size_t>(ControlState::Count)> state_;
    RECT bounds_;
    Align align_ = Align::None;
    TmyPalette palette_;
    HFONT font_ = kInheritFont;
    int textHeight_ = 0;
    HCURSOR cursor_;
    uint32_t hintIndex_ = 0;
    std::optional<Release> lastRelease_;

    TmyThunk* timerThunk_ = nullptr;
    std::vector<TimerId> timers_;
};

// Visits the children that exist now and are still there at their turn. False when the control itself has
// been deleted on the way.
template <class Visit>
bool TmyControl::ForEachChild(Visit visit) {
    const ControlRef self(this);
    for (const ControlRef<>& child : RefsTo(children_)) {
        if (self && child) {
            visit(*child);
        }
    }
    return static_cast<bool>(self);
}

// A control's device context for the length of a scope.
class ControlDC {
public:
    explicit ControlDC(TmyControl& control) : control_(control), dc_(control.GetDC()) {}
    ControlDC(const ControlDC&) = delete;
    ControlDC& operator=(const ControlDC&) = delete;
    ~ControlDC() { control_.ReleaseDC(dc_); }

    operator HDC() const { return dc_; }

private:
    TmyControl& control_;
    HDC dc_;
};
