#include "toolkit/Color.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kChannelMax = 255;

int ChannelOf(COLORREF color, int shift) {
    return static_cast<int>((color >> shift) & 0xFF);
}

// `change` takes a channel's value and its bit position, and returns what to add.
template <class Change>
COLORREF ChangeChannels(COLORREF color, Change change) {
    COLORREF result = color & 0xFF000000;
    for (const int shift : {0, 8, 16}) {
        const int channel = ChannelOf(color, shift);
        result |= static_cast<COLORREF>(std::clamp(channel + change(channel, shift), 0, kChannelMax))
                  << shift;
    }
    return result;
}

int RoomToShade(int channel, bool lighter) {
    return lighter ? kChannelMax - channel : channel;
}

}  // namespace

COLORREF TmyShadeColor(COLORREF color, int amount) {
    return ChangeChannels(color,
                          [=](int channel, int) { return amount * RoomToShade(channel, amount > 0) / 256; });
}

COLORREF TmyShadeColorByFactor(COLORREF color, double factor) {
    return ChangeChannels(color, [=](int channel, int) {
        return static_cast<int>(std::lround(factor * RoomToShade(channel, factor > 0)));
    });
}

COLORREF TmyBlendColor(COLORREF from, COLORREF to, int weight) {
    return ChangeChannels(
        from, [=](int channel, int shift) { return (weight * (ChannelOf(to, shift) - channel)) >> 8; });
}

COLORREF TmySwapRedBlue(COLORREF color) {
    return RGB(GetBValue(color), GetGValue(color), GetRValue(color));
}

int TmyColorBrightness(COLORREF color) {
    return GetRValue(color) + GetGValue(color) + GetBValue(color);
}
