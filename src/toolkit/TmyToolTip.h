// The application's one tooltip window. Controls get their text with TmyControl::SetHint.
#pragma once

#include "foundation/TmyList.h"
#include "toolkit/TmyComponent.h"

class Tmy_Label;

struct TmyHintStruct {
    ControlRef<> control;
    TmyString text;
};

class TmyToolTip : public TmyComponent {
public:
    // Hints are counted from 1.
    static constexpr uint32_t kNoHint = 0;

    TmyToolTip();

    // Returns the hint's index.
    uint32_t SetHintOf(TmyControl* control, const TmyString& text);

    // The hint appears after a second, and stays while the cursor is over its control. kNoHint hides it.
    void ShowHint(uint32_t index);
    // Of the hint that is shown or about to be. Null when there is none.
    TmyControl* GetHintControl() const;

protected:
    void Timer(TimerId id) override;
    // The application owns this object.
    void WindowDestroyed() override {}

private:
    const TmyHintStruct* CurrentHint() const { return hints_.Item(current_ - 1); }

    TmyTypeList<TmyHintStruct> hints_;
    uint32_t current_ = kNoHint;
    Tmy_Label* label_;
};
