// How the mouse, the keys and the focus find their control.
#include <algorithm>
#include <cstdlib>

#include "foundation/TmyApplication.h"
#include "toolkit/TmyControl.h"
#include "toolkit/TmyHoveringMonitor.h"
#include "toolkit/TmyToolTip.h"

namespace {

bool IsOnFocusPath(const TmyControl* control) {
    return control->HasState(ControlState::FocusPath);
}

bool TakesInput(const TmyControl* control) {
    return control->IsEnabled() && !control->HasState(ControlState::Hidden);
}

}  // namespace

TmyControl* TmyControl::ChildAt(int x, int y, bool deep) const {
    for (TmyControl* child : children_) {
        if (Contains(child->bounds_, x, y) && TakesInput(child)) {
            TmyControl* inner =
                deep ? child->ChildAt(x - child->GetLeft(), y - child->GetTop(), true) : nullptr;
            return inner ? inner : child;
        }
    }
    return nullptr;
}

bool TmyControl::IsCaptured() const {
    return window_ ? captured_ != nullptr : parent_ && parent_->captured_ == this;
}

void TmyControl::MouseEvent(const MouseInput& input) {
    TmyControl* target = MouseTarget(input);
    if (input.action == MouseAction::LeftDown) {
        captured_ = target;
    } else if (input.action == MouseAction::LeftUp) {
        captured_ = nullptr;
    }
    if (target == this) {
        HandleMouse(input);
        return;
    }
    MouseInput inner = input;
    inner.x -= target->GetLeft();
    inner.y -= target->GetTop();
    target->MouseEvent(inner);
}

TmyControl* TmyControl::MouseTarget(const MouseInput& input) {
    if (captured_ && (input.action == MouseAction::Move || input.action == MouseAction::LeftUp)) {
        return captured_;
    }
    TmyControl* child =
        input.action == MouseAction::Wheel ? FocusedChild() : ChildAt(input.x, input.y, false);
    return child ? child : this;
}

void TmyControl::HandleMouse(const MouseInput& input) {
    switch (input.action) {
    case MouseAction::Move:
        return HandleMove(input);
    case MouseAction::LeftDown:
        return HandleLeftDown(input);
    case MouseAction::LeftUp:
        return HandleLeftUp(input);
    case MouseAction::RightDown:
        return RButtonDown(input.keys, input.x, input.y);
    case MouseAction::RightUp:
        return RButtonUp(input.keys, input.x, input.y);
    case MouseAction::Wheel:
        return MouseWheel(input.wheelSteps, input.keys, this);
    }
}

void TmyControl::HandleMove(const MouseInput& input) {
    const ControlRef self(this);
    MouseMove(input.keys, input.x, input.y);
    if (self && hintIndex_ != TmyToolTip::kNoHint) {
        Application().GetToolTip()->ShowHint(hintIndex_);
    }
}

void TmyControl::HandleLeftDown(const MouseInput& input) {
    const ControlRef self(this);
    TmyControl* taker = this;
    while (!taker->HasState(ControlState::TabStop) && !taker->isTopLevel_ && taker->parent_) {
        taker = taker->parent_;
    }
    if (!taker->HasFocus() || !IsOnFocusPath(taker) || taker->FocusedChild()) {
        taker->SetFocus();
    }
    if (self) {
        LButtonDown(input.keys, input.x, input.y);
    }
}

void TmyControl::HandleLeftUp(const MouseInput& input) {
    const DWORD nowMs = GetTickCount();
    const bool isDouble = lastRelease_ && nowMs - lastRelease_->tickMs <= GetDoubleClickTime() &&
                          std::abs(input.x - lastRelease_->position.x) < GetSystemMetrics(SM_CXDOUBLECLK) &&
                          std::abs(input.y - lastRelease_->position.y) < GetSystemMetrics(SM_CYDOUBLECLK);
    lastRelease_ = Release{nowMs, {input.x, input.y}};

    const ControlRef self(this);
    LButtonUp(input.keys, input.x, input.y);
    if (self && isDouble) {
        DoubleClick(input.x, input.y);
    }
}

void TmyControl::DropCapture() {
    TmyControl* captured = std::exchange(captured_, nullptr);
    if (captured == this) {
        CaptureLost();
    } else if (captured) {
        captured->DropCapture();
    }
}

void TmyControl::RButtonDown(MouseKeys keys, int x, int y) {
    const ControlRef self(this);
    OnMouseDown(this, keys, x, y);
    if (self) {
        OnRightMouseDown(this, keys, x, y);
    }
}

void TmyControl::RButtonUp(MouseKeys keys, int x, int y) {
    const ControlRef self(this);
    OnMouseUp(this, keys, x, y);
    if (self) {
        OnRightMouseUp(this, keys, x, y);
    }
}

void TmyControl::MouseMove(MouseKeys keys, int x, int y) {
    Application().GetHoverMonitor()->Watch(this);
    OnMouseMove(this, keys, x, y);
}

void TmyControl::MouseWheel(int steps, MouseKeys keys, TmyControl* origin) {
    const ControlRef self(this);
    const ControlRef originRef(origin);
    bool passOn = true;
    OnWheel(origin, steps, keys, passOn);
    if (passOn && self && (originRef || !origin) && parent_ && !isTopLevel_) {
        parent_->MouseWheel(steps, keys, origin);
    }
}

void TmyControl::KeyDownEvent(VirtualKey key, KeyFlags flags) {
    if (TmyControl* child = FocusedChild()) {
        child->KeyDownEvent(key, flags);
    } else {
        KeyDown(key, flags);
    }
}

void TmyControl::KeyUpEvent(VirtualKey key, KeyFlags flags) {
    if (TmyControl* child = FocusedChild()) {
        child->KeyUpEvent(key, flags);
    } else {
        KeyUp(key, flags);
    }
}

void TmyControl::CharEvent(CharCode& code, KeyFlags flags) {
    if (TmyControl* child = FocusedChild()) {
        child->CharEvent(code, flags);
    } else if (code == '\t') {
        code = 0;
        HandleTab();
    } else if (code != 0) {
        Char(code, flags);
    }
}

void TmyControl::InputTextEvent(const TmyWString& text) {
    if (TmyControl* child = FocusedChild()) {
        child->InputTextEvent(text);
    } else {
        InputText(text);
    }
}

void TmyControl::KeyDown(VirtualKey key, KeyFlags flags) {
    const ControlRef self(this);
    OnKeyDown(this, key, flags);
    TmyControl* root = self && GetKeyPreview() ? GetWindowComponent() : nullptr;
    if (root) {
        root->ChildKeyDown(this, key, flags);
    }
}

void TmyControl::ChildKeyDown(TmyControl* child, VirtualKey& key, KeyFlags flags) {
    OnChildKeyDown(child, key, flags);
}

void TmyControl::HandleTab() {
    const ControlRef<> root(GetWindowComponent());
    const bool forward = !TmyGetModifierKeys().shift;
    if (!root || root->FocusNext(forward)) {
        return;
    }
    root->SetFocusChild(nullptr);
    if (root) {
        root->FocusNext(forward);
    }
}

// A control on the focus path is asked only for its children, so the search goes on behind the focus.
bool TmyControl::FocusNext(bool forward) {
    if (!IsVisible() || !IsEnabled()) {
        return false;
    }
    if (HasState(ControlState::TabStop) && !IsOnFocusPath(this)) {
        return SetFocus();
    }
    std::vector<TmyControl*> order = children_;
    if (!forward) {
        std::ranges::reverse(order);
    }
    const auto focused = std::ranges::find_if(order, IsOnFocusPath);
    return std::any_of(focused == order.end() ? order.begin() : focused, order.end(),
                       [=](TmyControl* child) { return child->FocusNext(forward); });
}

// One that has been hidden or disabled keeps its place for Tab, but gets no keys.
TmyControl* TmyControl::FocusedChild() const {
    const auto child = std::ranges::find_if(children_, IsOnFocusPath);
    return child != children_.end() && TakesInput(*child) ? *child : nullptr;
}

TmyControl* TmyControl::EndOfFocusPath() {
    TmyControl* child = FocusedChild();
    return child ? child->EndOfFocusPath() : this;
}

bool TmyControl::SetFocus() {
    if (!IsVisible() || !IsEnabled()) {
        return false;
    }
    const ControlRef self(this);
    if (TmyComponent* host = NearestComponent()) {
        host->TakeWindowFocus();
    }
    if (self) {
        SetFocusChild(this);
    }
    return true;
}

bool TmyControl::HasFocus() const {
    return parent_ && parent_->HasFocus() && IsOnFocusPath(this);
}

void TmyControl::SetFocusChild(TmyControl* child) {
    const ControlRef self(this);
    const bool isEndOfPath = std::ranges::none_of(children_, IsOnFocusPath);
    SetState(ControlState::FocusPath, child != nullptr);
    ForEachChild([=](TmyControl& other) {
        if (&other != child && IsOnFocusPath(&other)) {
            other.SetFocusChild(nullptr);
        }
    });
    // A dialog leaves its owner's path alone, so that the focus returns there.
    if (self && child && parent_ && !isTopLevel_) {
        parent_->SetFocusChild(this);
    }
    if (self && (child ? child == this : isEndOfPath)) {
        FocusChanged(child != nullptr);
    }
}
