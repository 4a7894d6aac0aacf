#include "toolkit/TmyToolTip.h"

#include "foundation/TmyApplication.h"
#include "toolkit/Color.h"
#include "toolkit/Tmy_Label.h"

namespace {
constexpr TimerId kHintTimer = 1;
constexpr uint32_t kHintDelayMs = 1000;
constexpr COLORREF kPaleYellow = 0xEEFFFF;
}  // namespace

TmyToolTip* TmyApplication::GetToolTip() {
    if (!toolTip_) {
        toolTip_ = std::make_unique<TmyToolTip>();
    }
    return static_cast<TmyToolTip*>(toolTip_.get());
}

TmyToolTip::TmyToolTip()
    : TmyComponent("", WS_POPUP, WS_EX_TOPMOST | WS_EX_TOOLWINDOW, 0, 0, 10, 10, nullptr),
      label_(new Tmy_Label("", this, 0, 0)) {
    TmyRegisterType(this, TypeId::ToolTip, "ToolTip");
    SetFaceColor(kPaleYellow);
    SetTextColor(kBlack);
    SetBorderWidth(1);
    SetBorderStyle(BorderStyle::Light);
    label_->Palette().Assign(Palette());
}

uint32_t TmyToolTip::SetHintOf(TmyControl* control, const TmyString& text) {
    // The control's own entry, or else one whose control is gone.
    for (const TmyControl* holder : {control, static_cast<TmyControl*>(nullptr)}) {
        for (uint32_t index = 0; index < hints_.Count(); ++index) {
            if (TmyHintStruct& hint = *hints_.Item(index); hint.control.Get() == holder) {
                hint = {control, text};
                return index + 1;
            }
        }
    }
    hints_.Insert(new TmyHintStruct{control, text});
    return hints_.Count();
}

void TmyToolTip::ShowHint(uint32_t index) {
    if (index == current_) {
        return;
    }
    StopTimer(kHintTimer);
    Show(false);
    current_ = index;
    if (index != kNoHint) {
        StartTimer(kHintTimer, kHintDelayMs);
    }
}

TmyControl* TmyToolTip::GetHintControl() const {
    return CurrentHint() ? CurrentHint()->control.Get() : nullptr;
}

void TmyToolTip::Timer(TimerId) {
    const TmyControl* control = GetHintControl();
    if (!control || CurrentHint()->text.IsEmpty() || !control->IsVisible() || !control->IsUnderCursor()) {
        ShowHint(kNoHint);
        return;
    }
    label_->SetText(CurrentHint()->text, AutoSize::Yes);
    FitToChildren(0, 0);
    if (!IsVisible()) {
        const POINT cursor = CursorPosition();
        SetWindowPos(Window(), HWND_TOPMOST, cursor.x, cursor.y - GetHeight(), 0, 0,
                     SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOSIZE);
    }
}
