#include "toolkit/Tmy_Btn2.h"

#include <algorithm>

#include "toolkit/Border.h"
#include "toolkit/Color.h"
#include "toolkit/Text.h"

namespace {
constexpr int kFullGlow = 80;
constexpr int kGlowStep = 20;
constexpr uint32_t kActivePeriodMs = 20;
constexpr uint32_t kFadePeriodMs = 30;
// What a tick of 20 ms really takes on Windows, whose timers run in steps of 15.6 ms.
constexpr int kTickMs = 30;
}  // namespace

Tmy_Btn2::Tmy_Btn2(const TmyString& caption, TmyControl* parent, int x, int y, int width, int height)
    : Tmy_Btn(caption, parent, x, y, width, height) {
    TmyRegisterType(this, TypeId::Btn2, "Btn2");
    SetBorderStyle(BorderStyle::FlatShadow);
}

void Tmy_Btn2::MouseMove(MouseKeys keys, int x, int y) {
    if (!hovering_ && IsModern() && Contains(Area(), x, y)) {
        hovering_ = true;
        animation_.Start(kActivePeriodMs);
    }
    Tmy_Btn::MouseMove(keys, x, y);
}

void Tmy_Btn2::StartRepeating() {
    held_ = true;
    repeatCountdown_ = kRepeatDelayMs;
    animation_.Start(kActivePeriodMs);
}

void Tmy_Btn2::CancelPress() {
    held_ = false;
    Tmy_Btn::CancelPress();
}

void Tmy_Btn2::EnabledChanged() {
    animation_.Stop();
    hovering_ = false;
    glow_ = 0;
    Tmy_Btn::EnabledChanged();
}

void Tmy_Btn2::Timer(TimerId id) {
    if (!animation_.Is(id)) {
        MessageBeep(MB_OK);
        return;
    }
    AnimateGlow();
    if (held_) {
        repeatCountdown_ = std::max(repeatCountdown_ - kTickMs, 0);
        if (repeatCountdown_ == 0) {
            Repeat();
        }
    } else if (!hovering_ && glow_ == 0) {
        animation_.Stop();
    }
}

void Tmy_Btn2::AnimateGlow() {
    const int glow = std::clamp(glow_ + (hovering_ ? kGlowStep : -kGlowStep), 0, kFullGlow);
    if (std::exchange(glow_, glow) != glow) {
        Invalidate();
    }
    if (hovering_ && !IsUnderCursor()) {
        hovering_ = false;
        if (!held_) {
            animation_.Start(kFadePeriodMs);
        }
    }
}

int Tmy_Btn2::Paint(HDC dc) {
    if (!IsModern()) {
        return Tmy_Btn::Paint(dc);
    }
    const COLORREF fill = FillColor();
    RECT inside = Area();
    DrawBorder(dc, inside, {.face = fill});
    PaintGloss(dc, inside, fill);
    PaintCorners(dc, inside);
    PaintGlyph(dc, inside);
    TmyDrawTextEmbossed(dc, inside, GetText(), GetFont(), CaptionPlacement(), CaptionLook());
    PaintFocus(dc, inside);
    return TmyControl::Paint(dc);
}

// `field` is the colour behind the caption.
Look Tmy_Btn2::CaptionLook() const {
    Look look = CurrentLook();
    if (!IsDown()) {
        look.field = look.face;
    } else {
        look.text = look.face;
        look.field = IsEnabled() ? look.field : look.disabledText;
    }
    if (!IsEnabled()) {
        look.emboss = 0;
    }
    return look;
}

COLORREF Tmy_Btn2::FillColor() const {
    return TmyShadeColorByFactor(CaptionLook().field, glow_ / 255.0 / (IsDown() ? 1 : 2));
}

COLORREF Tmy_Btn2::GlyphColor() const {
    // A glyph in the colour of the caption turns inverse with it.
    const bool inverse = IsModern() && IsEnabled() && IsDown() && NormalGlyphColor() == GetTextColor();
    return inverse ? GetFaceColor() : Tmy_Btn::GlyphColor();
}

void Tmy_Btn2::PaintGloss(HDC dc, const RECT& inside, COLORREF fill) const {
    const int rows = HeightOf(inside);
    const double strength = GetBorderShade() / 255.0;
    for (int row = 0; row < rows; ++row) {
        const double light = rows > 1 ? 1.0 - 2.0 * row / (rows - 1) : 0.0;
        TmyFillRect(dc, RectAt(inside.left, inside.top + row, WidthOf(inside), 1),
                    TmyShadeColorByFactor(fill, light * strength));
    }
}

// Without a frame line to round, the fill itself is rounded.
void Tmy_Btn2::PaintCorners(HDC dc, const RECT& inside) const {
    if (GetBorderStyle() == BorderStyle::None) {
        DrawCorners(dc, inside, OutsideColor(), OutsideColor());
    } else if (GetBorderStyle() == BorderStyle::Shadow) {
        DrawCorners(dc, inside, OutsideColor(), kBlack);
    }
}
