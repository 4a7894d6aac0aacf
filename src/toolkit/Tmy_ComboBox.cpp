#include "toolkit/Tmy_ComboBox.h"

#include <algorithm>

#include "toolkit/TmyFloatingSelection.h"

namespace {
constexpr int kListHeight = 200;
}

Tmy_ComboBox::Tmy_ComboBox(TmyControl* parent, int x, int y, int width, int height)
    : Tmy_Panel(parent, x, y, width, height),
      button_(new Tmy_Btn2("", parent, x + width, y, height, height)) {
    SetTabStop(true);
    button_->SetGlyph(Glyph::Down);
    button_->OnClick = [this](Tmy_Btn*) { DropDown(); };
    button_->OnMouseHover = [this](TmyControl*) { DropDown(); };
}

Tmy_ComboBox::~Tmy_ComboBox() {
    // While the rest of the box is still there, as a window that goes may move the focus.
    list_.Reset();
}

// ---- Items and text

void Tmy_ComboBox::Clear() {
    CloseList();
    items_.SetCount(0);
    SetItemIndex(kNoItem);
}

void Tmy_ComboBox::SetItemIndex(int index) {
    if (index < kNoItem || index >= ItemCount()) {
        index = ItemCount() - 1;
    }
    if (std::exchange(index_, index) != index) {
        SetText(items_.Get(index));
        OnChange(this);
    }
}

int Tmy_ComboBox::IndexOfText() const {
    int index = ItemCount() - 1;
    while (index != kNoItem && items_.Get(index) != text_) {
        --index;
    }
    return index;
}

void Tmy_ComboBox::SetText(const TmyString& text) {
    text_ = text;
    Invalidate();
}

void Tmy_ComboBox::SetTextAlign(Placement placement) {
    placement_ = placement;
    Invalidate();
}

int Tmy_ComboBox::Paint(HDC dc) {
    RECT inside = Area();
    DrawBorder(dc, inside);
    TmyFillRect(dc, inside, GetFieldColor());
    DrawText(dc, {inside.left + 1, inside.top, inside.right - 2, inside.bottom}, text_, placement_);
    // After a click the dotted frame would only get in the way of the text.
    if (HasFocus() && !usedByMouse_) {
        DrawFocusRect(dc, &inside);
    }
    // Again, over a text that is higher than the field.
    RECT area = Area();
    DrawBorder(dc, area);
    return TmyControl::Paint(dc);
}

// ---- The drop button

void Tmy_ComboBox::PlaceButton() {
    if (button_) {
        button_->SetBounds(Bounds().right, GetTop(), button_->GetWidth(), GetHeight());
    }
}

void Tmy_ComboBox::Resized() {
    PlaceButton();
    Invalidate();
    Tmy_Panel::Resized();
}

void Tmy_ComboBox::Show(bool show) {
    if (!show) {
        CloseList();
    }
    if (button_) {
        button_->Show(show);
    }
    Tmy_Panel::Show(show);
}

void Tmy_ComboBox::EnabledChanged() {
    if (!IsEnabled()) {
        CloseList();
    }
    if (button_) {
        button_->Enable(IsEnabled());
    }
}

// ---- The list

TmyFloatingSelection* Tmy_ComboBox::OpenList() const {
    return list_.Get();
}

void Tmy_ComboBox::DropDown() {
    usedByMouse_ = true;
    Open();
}

void Tmy_ComboBox::Open() {
    // The hover delay may run out after the box has been hidden or disabled.
    if (list_ || !IsVisible() || !IsEnabled()) {
        return;
    }
    const ControlRef self(this);
    OnDropDown(this, &items_);
    if (self) {
        SetItemIndex(IndexOfText());
    }
    if (!self || list_) {
        return;
    }
    if (button_) {
        button_->CancelPress();
    }
    const POINT corner = GetScreenPos();
    list_.Reset(new TmyFloatingSelection(this, corner.x, corner.y + GetHeight(), GetWidth(), kListHeight,
                                         ItemCount()));
    list_->OnRowText = [this](TmyFloatingSelection*, int row, TmyString& text) { text = items_.Get(row); };
    list_->OnRowReached = [this](TmyControl*, int row) { SetItemIndex(row); };
    list_->OnClosed = [this](TmyFloatingSelection*) { ListClosed(); };
    list_->Popup(index_, placement_);
}

void Tmy_ComboBox::CloseList() {
    if (list_) {
        list_->Close();
    }
}

void Tmy_ComboBox::ListClosed() {
    list_.Release();
    // The keyboard user goes on from here, and a focus that has moved elsewhere stays there.
    if (!usedByMouse_ || !HasFocus()) {
        return;
    }
    TmyControl* taker = GetParent();
    while (!taker->HasState(ControlState::TabStop) && taker != GetWindowComponent() && taker->GetParent()) {
        taker = taker->GetParent();
    }
    taker->SetFocus();
}

// ---- Input

void Tmy_ComboBox::MouseEvent(const MouseInput& input) {
    if (list_) {
        list_->ForwardMouse(input);
        return;
    }
    usedByMouse_ = usedByMouse_ || input.action == MouseAction::LeftDown;
    Tmy_Panel::MouseEvent(input);
}

void Tmy_ComboBox::KeyDownEvent(VirtualKey key, KeyFlags flags) {
    if (list_) {
        list_->KeyDownEvent(key, flags);
    } else {
        Tmy_Panel::KeyDownEvent(key, flags);
    }
}

void Tmy_ComboBox::KeyUpEvent(VirtualKey key, KeyFlags flags) {
    if (list_) {
        list_->KeyUpEvent(key, flags);
    } else {
        Tmy_Panel::KeyUpEvent(key, flags);
    }
}

void Tmy_ComboBox::CharEvent(CharCode& code, KeyFlags flags) {
    // Tab moves the focus on, which closes the list.
    if (list_ && code != '\t') {
        list_->CharEvent(code, flags);
    } else {
        Tmy_Panel::CharEvent(code, flags);
    }
}

void Tmy_ComboBox::LButtonUp(MouseKeys /*keys*/, int /*x*/, int /*y*/) {
    DropDown();
}

void Tmy_ComboBox::KeyDown(VirtualKey key, KeyFlags flags) {
    const ControlRef self(this);
    if (key == VK_SPACE || key == VK_F4 || key == VK_DOWN || key == VK_UP) {
        usedByMouse_ = false;
        Open();
    }
    if (self) {
        Tmy_Panel::KeyDown(key, flags);
    }
}

void Tmy_ComboBox::FocusChanged(bool gained) {
    const ControlRef self(this);
    Invalidate();
    Tmy_Panel::FocusChanged(gained);
    if (self && !gained) {
        usedByMouse_ = false;
        CloseList();
    }
}
