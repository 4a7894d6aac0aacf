// The button of the application's forms. In the modern style it is flat and glossy, glows under the pointer,
// and shows inverse colours while it is down. In the classic style it looks like a Tmy_Btn.
#pragma once

#include "toolkit/Tmy_Btn.h"

class Tmy_Btn2 : public Tmy_Btn {
public:
    Tmy_Btn2(const TmyString& caption, TmyControl* parent, int x, int y, int width, int height);

    void CancelPress() override;

protected:
    int Paint(HDC dc) override;
    void MouseMove(MouseKeys keys, int x, int y) override;
    void EnabledChanged() override;
    void Timer(TimerId id) override;
    void StartRepeating() override;
    COLORREF GlyphColor() const override;

private:
    void AnimateGlow();

    COLORREF FillColor() const;
    Look CaptionLook() const;
    void PaintGloss(HDC dc, const RECT& inside, COLORREF fill) const;
    void PaintCorners(HDC dc, const RECT& inside) const;

    // One timer drives both the glow and the repeating.
    ControlTimer animation_{*this};
    bool hovering_ = false;
    int glow_ = 0;  // in 1/255 of the way to white
    bool held_ = false;
    int repeatCountdown_ = 0;
};
