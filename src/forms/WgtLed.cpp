#include "forms/WgtLed.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kDiscRadius = 2.5;
constexpr double kGlowRadius = 8.5;
constexpr double kGlowStrength = 0.75;
constexpr int kReach = static_cast<int>(kGlowRadius + 1.0);
constexpr int kCaptionX = 15;

uint32_t Blend(uint32_t light, uint32_t background, double share) {
    uint32_t mixed = 0;
    for (const int shift : {0, 8, 16}) {
        const double channel = (1 - share) * (background >> shift & 0xFF) + share * (light >> shift & 0xFF);
        mixed |= static_cast<uint32_t>(channel) << shift;
    }
    return mixed;
}

}  // namespace

WgtLed::WgtLed(TmyControl* parent, int x, int y, int width, int height, const TmyString& caption)
    : TmyControl(parent, x, y, width, height), caption_(caption) {}

void WgtLed::SetOn(bool on) {
    if (std::exchange(on_, on) != on) {
        LookChanged();
    }
}

void WgtLed::SetOffColor(LedColor color) {
    if (std::exchange(offColor_, color) != color) {
        LookChanged();
    }
}

void WgtLed::SetOnColor(LedColor color) {
    if (std::exchange(onColor_, color) != color) {
        LookChanged();
    }
}

void WgtLed::SetColor(PaletteEntry entry, uint32_t value) {
    TmyControl::SetColor(entry, value);
    LookChanged();
}

void WgtLed::LookChanged() {
    bitmapIsCurrent_ = false;
    Invalidate();
}

void WgtLed::DoPaint(HDC dc) {
    if (!bitmap_) {
        bitmap_.emplace(GetWidth(), GetHeight());
    }
    if (!bitmapIsCurrent_ && bitmap_->Handle()) {
        RenderCaption();
        RenderLight();
        bitmapIsCurrent_ = true;
    }
    bitmap_->Draw(dc, 0, 0);
}

void WgtLed::RenderCaption() {
    const HDC dc = bitmap_->GetDC();
    const SelectedObject font(dc, GetFont());
    const Look look = CurrentLook();
    const RECT area = Area();
    ::SetTextColor(dc, look.text);
    SetBkColor(dc, look.field);
    ExtTextOutA(dc, kCaptionX, (GetHeight() - GetTextHeight()) / 2, ETO_OPAQUE, &area, caption_.CStr(),
                caption_.Length(), nullptr);
    GdiFlush();  // before the pixels are read
}

void WgtLed::RenderLight() {
    const POINT center{kReach, bitmap_->Height() / 2 - 1};
    for (int y = center.y - kReach; y < center.y + kReach; ++y) {
        const std::span<uint32_t> row = bitmap_->Row(y);
        for (int x = 0; x < std::min<int>(row.size(), center.x + kReach); ++x) {
            const double distance = std::hypot(x - center.x, y - center.y);
            if (distance <= kDiscRadius) {
                row[x] = Color();
            } else if (on_ && distance < kGlowRadius) {
                const double nearness = (kGlowRadius - distance) / (kGlowRadius - kDiscRadius);
                row[x] = Blend(Color(), row[x], kGlowStrength * nearness * nearness);
            }
        }
    }
}
