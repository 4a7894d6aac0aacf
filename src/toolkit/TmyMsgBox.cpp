/*
 * Builds a popup with a text panel above a row of equal buttons and runs it modally. The
 * constructor gives each button a modal result, SetButton captions one and keeps the sizes equal,
 * and Show lays the box out anew for its text before it places it. The modal result then becomes a
 * button index again.
 */
#include "toolkit/TmyMsgBox.h"

#include <algorithm>

namespace {
constexpr DWORD kClipped = WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
// Around the buttons and between them, at least.
constexpr int kSpacing = 10;
}  // namespace

TmyMsgBox::TmyMsgBox(HWND owner, int buttonCount, const TmyString& caption)
    : TmyComponent(caption, WS_POPUP | WS_CAPTION | kClipped, WS_EX_TOPMOST | WS_EX_NOPARENTNOTIFY, 0, 0, 100,
                   100, owner),
      owner_(owner),
      body_(new TmyPanel("", Window(), 0, 0, 10, 10, WS_CHILD | WS_VISIBLE | WS_TABSTOP | kClipped)) {
    TmyRegisterType(this, TypeId::MsgBox, "MsgBox");
    // The clamp leaves at least one button, which the later calls of front() rely on: a count of 0
    // gives one, 9 gives four.
    for (int index = 0; index < std::clamp(buttonCount, 1, kMaxButtons); ++index) {
        Tmy_Btn2* button = buttons_.emplace_back(new Tmy_Btn2("", this, 0, 0, 20, 10));
        // Counted from 1, which Show takes back: the second button ends the box with 2, and Show
        // returns 1.
        button->SetModalResult(index + 1);
        button->SetTabStop(true);
        // The first button leaves any record it shares and the others join its own, so a Shared
        // change through one button reaches the whole row but not the box.
        if (index == 0) {
            button->Palette().MakePrivate();
        } else {
            button->Palette().Assign(buttons_.front()->Palette());
        }
        SetButton(index, " OK ");
    }
}

void TmyMsgBox::SetButton(size_t index, const TmyString& caption) {
    if (index >= buttons_.size()) {
        return;
    }
    buttons_[index]->SetCaption(caption);
    const SIZE text = buttons_[index]->MeasureText(caption);
    // A text of 40 by 14 with a border of 2 gives 2 * 42 = 84 by 16 * 10 / 7 = 22.
    int width = 2 * (text.cx + GetBorderSize());
    int height = (text.cy + GetBorderSize()) * 10 / 7;
    // The others still have the old common size, so a shorter caption does not shrink a row of
    // several; a lone button does shrink.
    for (const Tmy_Btn2* other : buttons_) {
        if (other != buttons_[index]) {
            width = std::max(width, other->GetWidth());
            height = std::max(height, other->GetHeight());
        }
    }
    for (Tmy_Btn2* button : buttons_) {
        button->Resize(width, height);
    }
}

int TmyMsgBox::Show(const TmyString& text, bool centerOnScreen) {
    body_->SetText(text);
    Layout();
    const POINT corner = TmyPlaceInRect(ReferenceRect(centerOnScreen), Placement::Center, SizeOf(Bounds()));
    // Only the primary monitor starts at 0, so a box for an owner on another one is left where it is.
    const bool onPrimary = centerOnScreen || MonitorFromWindow(owner_, MONITOR_DEFAULTTOPRIMARY) ==
                                                 MonitorFromPoint({}, MONITOR_DEFAULTTOPRIMARY);
    Move(onPrimary ? std::max(corner.x, 0L) : corner.x, onPrimary ? std::max(corner.y, 0L) : corner.y);
    buttons_.front()->SetFocusChild(buttons_.front());
    return ShowModal(owner_) - 1;
}

void TmyMsgBox::Layout() {
    // An earlier Show may have left the panel aligned to the top; it must be free to take the new
    // text's size.
    body_->SetAlign(Align::None);
    body_->FitToText();
    body_->Resize(body_->GetWidth() + 2 * GetTextHeight(), body_->GetHeight() + 2 * GetTextHeight());

    const int count = static_cast<int>(buttons_.size());
    const SIZE button = SizeOf(buttons_.front()->Bounds());
    // Three buttons of 80 under a panel of 200: 240 >= 200, so the width becomes 90 * 3 + 10 =
    // 280.
    int width = std::max(body_->GetWidth(), kSpacing * (count + 1));
    if (count * button.cx >= width) {
        width = (button.cx + kSpacing) * count + kSpacing;
    }
    SetClientSize(width, body_->GetHeight() + button.cy + 2 * kSpacing);
    if (width != body_->GetWidth()) {
        body_->SetAlign(Align::InnerTop);
    }

    // Half of what the division leaves over goes before the first button. Width 303 with three of
    // 80: spare 63, gap 15, remainder 3, so the buttons start at 16, 111 and 206.
    const int spare = width - count * button.cx;
    const int gap = spare / (count + 1);
    const int firstX = gap + spare % (count + 1) / 2;
    for (int index = 0; index < count; ++index) {
        buttons_[index]->Move(firstX + index * (button.cx + gap), body_->Bounds().bottom + kSpacing);
    }
}

RECT TmyMsgBox::ReferenceRect(bool centerOnScreen) const {
    // Stays empty at 0, 0 when there is neither an owner nor a wish for the screen.
    RECT reference{};
    if (centerOnScreen) {
        reference = RectAt(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    } else if (owner_) {
        GetWindowRect(GetAncestor(owner_, GA_ROOT), &reference);
    }
    return reference;
}

void TmyMsgBox::ChildKeyDown(TmyControl* child, VirtualKey& key, KeyFlags flags) {
    const auto accelerator = accelerators_.find(key);
    // A key set for an index that has no button goes to the base class like any other key.
    if (accelerator != accelerators_.end() && accelerator->second < buttons_.size()) {
        buttons_[accelerator->second]->Click();
    } else {
        TmyComponent::ChildKeyDown(child, key, flags);
    }
}
