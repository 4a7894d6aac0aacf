// An indicator light with a caption: a dot that glows while it is on.
#pragma once

#include "toolkit/TmyBitmap.h"
#include "toolkit/TmyControl.h"

// A pixel value, 0x00RRGGBB. It is no COLORREF.
using LedColor = uint32_t;
inline constexpr LedColor kLedRed = 0xFF0000;
inline constexpr LedColor kLedGreen = 0x00FF00;
inline constexpr LedColor kLedDarkGreen = 0x008000;
inline constexpr LedColor kLedYellow = 0xFFFF00;
inline constexpr LedColor kLedDimBlue = 0x5555AA;

class WgtLed : public TmyControl {
public:
    WgtLed(TmyControl* parent, int x, int y, int width, int height, const TmyString& caption);

    TmyString GetText() const { return caption_; }
    bool IsOn() const { return on_; }
    // The colour that it shows now.
    LedColor Color() const { return on_ ? onColor_ : offColor_; }

    void SetOn(bool on);
    void SetOffColor(LedColor color);
    void SetOnColor(LedColor color);

    void SetColor(PaletteEntry entry, uint32_t value) override;
    void DoPaint(HDC dc) override;

protected:
    void EnabledChanged() override { LookChanged(); }

private:
    void LookChanged();
    void RenderCaption();
    void RenderLight();

    TmyString caption_;
    bool on_ = false;
    LedColor offColor_ = kLedDarkGreen;
    LedColor onColor_ = kLedGreen;

    std::optional<TmyBitmap32> bitmap_;
    bool bitmapIsCurrent_ = false;
};
