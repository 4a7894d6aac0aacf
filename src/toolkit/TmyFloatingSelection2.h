// The digit roller: a pop-up over an integer edit in which each decimal digit is a wheel, turned by dragging
// or by the mouse wheel. It stays for as long as Shift is held.
#pragma once

#include "toolkit/FloatingWindow.h"
#include "toolkit/Odometer.h"
#include "toolkit/RollerFace.h"

class TmyFloatingSelection2 : public FloatingWindow {
public:
    // In screen coordinates.
    TmyFloatingSelection2(TmyControl* owner, int x, int y, int width, int height);
    ~TmyFloatingSelection2() override;

    // These three come before Popup.
    void SetRange(int64_t minimum, int64_t maximum) { range_ = {minimum, maximum}; }
    void SetValue(int64_t value) { value_ = value; }
    void SetOwnerText(const RollerOwnerText& text) { ownerText_ = text; }

    void Popup();
    void Close() override;

    int64_t GetValue() const { return value_; }
    // Column 0 holds the units; positive pixels count up. False when the value would leave the range.
    virtual bool ScrollDigit(int column, int pixels, bool snap);

    void MouseWheel(int steps, MouseKeys keys, TmyControl* origin) override;

    TmyEvent<void(TmyControl* owner, int64_t value)> OnValue;
    // From the destructor.
    TmyEvent<void(TmyControl* owner, TmyFloatingSelection2* sender)> OnClosed;

protected:
    int Paint(HDC dc) override;
    void LButtonDown(MouseKeys keys, int x, int y) override;
    void LButtonUp(MouseKeys keys, int x, int y) override;
    void MouseMove(MouseKeys keys, int x, int y) override;
    void KeyUp(VirtualKey key, KeyFlags flags) override;
    void Timer(TimerId id) override;

private:
    RECT FaceRect() const;
    void Hover(int x);

    IntRange range_;
    int64_t value_ = 0;
    RollerOwnerText ownerText_;

    // Both from Popup on.
    std::optional<RollerFace> face_;
    std::optional<Odometer> wheels_;

    int hoveredColumn_ = RollerFace::kNoColumn;
    int lastY_ = 0;
};
