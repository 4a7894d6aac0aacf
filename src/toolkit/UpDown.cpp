#include "toolkit/UpDown.h"

#include "toolkit/PointerWrap.h"

template <class Panel>
void UpDown<Panel>::Build(Align align, bool withHandle) {
    TmyRegisterType(this, TypeId::UpDown, "UpDown");
    up_ = AddButton(Glyph::Up, IDC_HAND);
    up_->Palette().MakePrivate();
    up_->OnRepeat = [this](Tmy_Btn*) { Step(+1); };
    down_ = AddButton(Glyph::Down, IDC_HAND);
    down_->OnRepeat = [this](Tmy_Btn*) { Step(-1); };
    if (withHandle) {
        AddHandle();
    }
    this->SetAlign(align);
    Layout();
}

template <class Panel>
Tmy_Btn2* UpDown<Panel>::AddButton(Glyph glyph, LPCTSTR cursor) {
    auto* button = new Tmy_Btn2("", this, 0, 0, 0, 0);
    if (up_) {
        button->Palette().Assign(up_->Palette());
    }
    button->SetGlyph(glyph);
    button->SetCursor(LoadCursor(nullptr, cursor));
    return button;
}

// The handle is checked for as long as it is dragged.
template <class Panel>
void UpDown<Panel>::AddHandle() {
    handle_ = AddButton(Glyph::Spin, IDC_SIZENS);
    handle_->OnMouseDown = [this](TmyControl*, MouseKeys, int, int y) {
        lastDragY_ = y;
        handle_->SetChecked(true);
    };
    handle_->OnMouseUp = [this](TmyControl*, MouseKeys, int, int) { handle_->SetChecked(false); };
    handle_->OnMouseMove = [this](TmyControl*, MouseKeys keys, int, int y) {
        if (!(keys & MK_LBUTTON)) {
            handle_->SetChecked(false);  // the release went to another window
        } else if (handle_->IsChecked()) {
            DragTo(y);
        }
    };
}

template <class Panel>
void UpDown<Panel>::DragTo(int y) {
    const int upward = lastDragY_ - y;
    lastDragY_ = y + WrapPointerAtMonitorEdge(upward);
    Step(upward);
}

template <class Panel>
void UpDown<Panel>::Step(int steps) {
    if (steps == 0) {
        return;
    }
    const ControlRef self(this);
    if (TmyControl* target = Target() ? Target() : this->GetParent()) {
        target->MouseWheel(steps, 0, this);
    }
    if (self) {
        OnStep(this, steps);
    }
}

template <class Panel>
void UpDown<Panel>::SetArrowColor(COLORREF color) {
    for (Tmy_Btn2* button : {up_, down_, handle_}) {
        if (button) {
            button->SetGlyphColor(color);
        }
    }
}

template <class Panel>
void UpDown<Panel>::SetBorderWidth(int width) {
    Panel::SetBorderWidth(width);
    Layout();
}

template <class Panel>
void UpDown<Panel>::Resized() {
    Layout();
    Panel::Resized();
}

template <class Panel>
void UpDown<Panel>::Layout() {
    const RECT inside = this->GetClientRect();
    const bool vertical = HeightOf(inside) > WidthOf(inside);
    const int length = vertical ? HeightOf(inside) : WidthOf(inside);
    const auto place = [&](TmyControl* part, int from, int to) {
        if (vertical) {
            part->SetBounds(inside.left, inside.top + from, WidthOf(inside), to - from);
        } else {
            part->SetBounds(inside.left + from, inside.top, to - from, HeightOf(inside));
        }
    };

    int gap = 0;
    if (handle_) {
        gap = vertical ? std::max(2 * handle_->GetBorderSize() - 1, 2) : length / 3;
    }
    const int button = std::max(length - gap, 0) / 2;
    place(up_, 0, button);
    place(down_, length - button, length);
    if (handle_) {
        place(handle_, button, length - button);
        handle_->SetGlyph(HandleGlyph(vertical));
    }
}

template class UpDown<Tmy_Panel>;
template class UpDown<TmyPanel>;

Tmy_UpDown::Tmy_UpDown(TmyControl* parent, int x, int y, int width, int height, Align align, bool withHandle)
    : UpDown(parent, x, y, width, height) {
    Build(align, withHandle);
}

TmyUpDown::TmyUpDown(HWND parentWindow, int x, int y, int width, int height, Align align, bool withHandle)
    : UpDown("UpDown", parentWindow, x, y, width, height, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS) {
    Build(align, withHandle);
}
