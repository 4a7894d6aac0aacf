// A modal message box in the toolkit's look, with one to four buttons. It may be shown again and again.
#pragma once

#include <map>
#include <span>

#include "toolkit/TmyPanel.h"
#include "toolkit/Tmy_Btn2.h"

class TmyMsgBox : public TmyComponent {
public:
    static constexpr int kMaxButtons = 4;
    // What Show returns when no button was pressed.
    static constexpr int kClosed = kModalClosed - 1;

    // Every button reads " OK " at first.
    TmyMsgBox(HWND owner, int buttonCount, const TmyString& caption);

    // All buttons grow to the size of the largest.
    void SetButton(size_t index, const TmyString& caption);
    // The key clicks that button.
    void SetAccelerator(VirtualKey key, size_t index) { accelerators_[key] = index; }

    // In the middle of the owner, or of the screen. Returns the index of the button that was pressed.
    int Show(const TmyString& text, bool centerOnScreen);

    // For styling.
    TmyPanel* Body() const { return body_; }
    std::span<Tmy_Btn2* const> Buttons() const { return buttons_; }

protected:
    void ChildKeyDown(TmyControl* child, VirtualKey& key, KeyFlags flags) override;

private:
    // Private, as Show("text") would otherwise mean Show(true).
    using TmyComponent::Show;

    void Layout();
    RECT ReferenceRect(bool centerOnScreen) const;

    HWND owner_;
    TmyPanel* body_;
    std::vector<Tmy_Btn2*> buttons_;
    std::map<VirtualKey, size_t> accelerators_;
};
