// Pointers that notice when their control is deleted.
//
// Any event handler may delete any control, and a window deletes its component when it is destroyed. So code
// that goes on after firing an event, sending a message or running a modal loop asks first:
//
//     const ControlRef self(this);
//     OnChange(this);
//     if (self) {
//         Invalidate();
//     }
#pragma once

#include <memory>
#include <utility>
#include <vector>

class TmyControl;

// Becomes null when the control is deleted.
template <class Control = TmyControl>
class ControlRef {
public:
    ControlRef() = default;
    ControlRef(Control* control) : control_(control) {
        if (control) {
            life_ = control->Life();
        }
    }

    Control* Get() const { return life_.expired() ? nullptr : control_; }
    Control* operator->() const { return Get(); }
    Control& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

private:
    Control* control_ = nullptr;
    std::weak_ptr<const void> life_;
};

// Deletes the control in the end, unless its parent or its window has done so already. Takes the place of
// std::unique_ptr, and of a local variable, for dialogs and pop-ups:
//
//     const OwnedControl box(new TmyMsgBox(owner, 1, "Info"));
template <class Control = TmyControl>
class OwnedControl {
public:
    OwnedControl() = default;
    explicit OwnedControl(Control* control) : control_(control) {}
    OwnedControl(OwnedControl&& other) noexcept : control_(other.Release()) {}
    OwnedControl& operator=(OwnedControl&& other) noexcept {
        Reset(other.Release());
        return *this;
    }
    ~OwnedControl() { Reset(); }

    Control* Get() const { return control_.Get(); }
    Control* operator->() const { return Get(); }
    Control& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    Control* Release() { return std::exchange(control_, {}).Get(); }

    void Reset(Control* control = nullptr) {
        if (Control* old = std::exchange(control_, control).Get()) {
            old->Delete();
        }
    }

private:
    ControlRef<Control> control_;
};

// For walking a list that handlers may change on the way.
template <class Control>
std::vector<ControlRef<Control>> RefsTo(const std::vector<Control*>& controls) {
    return {controls.begin(), controls.end()};
}
