#include "toolkit/TmyEdit.h"

#include "foundation/Formatters.h"
#include "foundation/TmyApplication.h"
#include "toolkit/Suffix.h"
#include "toolkit/Text.h"

namespace {

// wParam is the width. Painting finds it out, but must not change the frame that it is painting.
constexpr UINT kSetSuffixWidthMessage = WM_USER + 122;

constexpr LPARAM kMargins = MAKELPARAM(1, 1);

}  // namespace

TmyEdit::TmyEdit(HWND parentWindow, int x, int y, int width, int height, DWORD style)
    : TmyComponent("", WS_CHILD, 0, 0, 0, 0, 0, parentWindow) {
    TmyRegisterType(this, TypeId::Edit, "Edit");
    AdoptWindow(CreateWindowExA(0, "EDIT", "", style, x, y, width, height, parentWindow, nullptr,
                                Application().ModuleInstance(), nullptr));
    SetState(ControlState::KeyPreview, false);
    SetState(ControlState::Hidden, (style & WS_VISIBLE) == 0);
    SetTabStop(true);
    TmyComponent::SetCursor(LoadCursor(nullptr, IDC_IBEAM));

    // The toolkit's border takes the place of the one that the style asks for.
    TmyComponent::UpdateRectFromWindow();
    TmyComponent::SetBorderWidth((HeightOf(Bounds()) - TmyComponent::GetHeight()) / 2);
    TmyComponent::SetBorderStyle(IsModern() ? BorderStyle::FlatShadow : BorderStyle::Sunken);
    TmyEdit::SetFont(kInheritFont);
}

void TmyEdit::SetSuffix(const TmyString& suffix) {
    suffix_ = suffix;
    RefreshFrame();
}

void TmyEdit::SetSuffixWidth(int width) {
    suffixWidth_ = width;
    RefreshFrame();
    UpdateRectFromWindow();
    Invalidate();
}

RECT TmyEdit::GetFullClientRect() const {
    RECT client = GetClientRect();
    client.right += suffixWidth_;
    return client;
}

void TmyEdit::SetReadOnly(bool readOnly) {
    SendMessageA(Window(), EM_SETREADONLY, readOnly, 0);
}

void TmyEdit::SetMaxLength(uint32_t length) {
    SendMessageA(Window(), EM_LIMITTEXT, length, 0);
}

uint32_t TmyEdit::SelectionStart() const {
    DWORD start = 0;
    SendMessageA(Window(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
    return start;
}

uint32_t TmyEdit::SelectionLength() const {
    DWORD end = 0;
    SendMessageA(Window(), EM_GETSEL, 0, reinterpret_cast<LPARAM>(&end));
    return end - SelectionStart();
}

void TmyEdit::Invalidate() {
    TmyComponent::Invalidate();
    RefreshFrame();
}

// Windows resets the margins with each font.
void TmyEdit::SetFont(HFONT font) {
    TmyComponent::SetFont(font);
    SetMargins();
}

void TmyEdit::SetMargins() {
    SendMessageA(Window(), EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, kMargins);
}

// Text and suffix are embossed only without the focus.
void TmyEdit::FocusChanged(bool gained) {
    Invalidate();
    TmyComponent::FocusChanged(gained);
}

LRESULT TmyEdit::Command(WPARAM wParam) {
    if (HIWORD(wParam) == EN_CHANGE) {
        TextChanged();
    }
    return 0;
}

LRESULT TmyEdit::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCALCSIZE && wParam) {
        ShrinkToClient(reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0]);
        return 0;
    }
    if (message == WM_NCPAINT) {
        PaintNonClient();
        return 0;
    }
    const ControlRef self(this);
    if (message == kSetSuffixWidthMessage) {
        SetSuffixWidth(static_cast<int>(wParam));
    }
    return self ? TmyComponent::WndProc(message, wParam, lParam) : 0;
}

void TmyEdit::ShrinkToClient(RECT& window) const {
    TmyInflateRect(window, -GetBorderSize());
    window.right = std::max(window.right - suffixWidth_, window.left);
    window.bottom = std::max(window.bottom, window.top);
}

// Asked of the window, because the frame may be painted before the control hears of a new size.
RECT TmyEdit::WindowArea() const {
    RECT window{};
    GetWindowRect(Window(), &window);
    return RectAt(0, 0, WidthOf(window), HeightOf(window));
}

RECT TmyEdit::FormattingRect() const {
    RECT rect{};
    SendMessageA(Window(), EM_GETRECT, 0, reinterpret_cast<LPARAM>(&rect));
    return rect;
}

void TmyEdit::PaintNonClient() {
    if (const HDC dc = GetWindowDC(Window())) {
        RECT area = WindowArea();
        PaintFrame(dc, area);
        ::ReleaseDC(Window(), dc);
    }
}

void TmyEdit::PaintFrame(HDC dc, RECT& area) {
    DrawBorder(dc, area);
    PaintSuffix(dc);
}

void TmyEdit::PaintSuffix(HDC dc) {
    if (const int wanted = SuffixWidth(*this, suffix_); wanted != suffixWidth_) {
        PostMessageA(Window(), kSetSuffixWidthMessage, wanted, 0);
        return;
    }
    if (SendMessageA(Window(), EM_GETMARGINS, 0, 0) != kMargins) {
        SetMargins();
        TmyComponent::Invalidate();
    }
    RECT strip = WindowArea();
    TmyInflateRect(strip, -GetBorderSize());
    strip.left = strip.right - suffixWidth_;
    TmyFillRect(dc, strip, GetFieldColor());

    if (GetHeight() >= GetTextHeight()) {
        strip.top += FormattingRect().top;
    }
    Look look = CurrentLook();
    if (HasFocus()) {
        look.emboss = 0;
    }
    TmyDrawTextEmbossed(dc, strip, suffix_, GetFont(), Placement::TopLeft, look);
}

int TmyEdit::Paint(HDC dc) {
    if (HasFocus()) {
        return TmyComponent::Paint(dc);
    }
    const Placement side = GetStyle() & ES_RIGHT    ? Placement::Right
                           : GetStyle() & ES_CENTER ? Placement::HCenter
                                                    : Placement::Left;
    TmyFillRect(dc, Area(), GetFieldColor());
    DrawText(dc, FormattingRect(), ShownText(), side | Placement::VCenter);
    return 0;
}

TmyString TmyEdit::ShownText() const {
    if (!(GetStyle() & ES_PASSWORD)) {
        return GetText();
    }
    const auto mask = static_cast<char>(SendMessageA(Window(), EM_GETPASSWORDCHAR, 0, 0));
    return TmyStrRepeat(mask, GetTextLength());
}
