// Arithmetic on colours. The channels are treated alike, so it serves for COLORREF (0x00BBGGRR) and for
// bitmap pixels (0x00RRGGBB). The top byte of the first argument passes through.
#pragma once

#include <windows.h>

inline constexpr COLORREF kBlack = 0x000000;

// Towards white for a positive amount and towards black for a negative one; 256 goes all the way.
COLORREF TmyShadeColor(COLORREF color, int amount);

// The same, rounded; 1.0 goes all the way.
COLORREF TmyShadeColorByFactor(COLORREF color, double factor);

// A weight of 0 gives `from`, one of 256 gives `to`.
COLORREF TmyBlendColor(COLORREF from, COLORREF to, int weight);

// Between COLORREF and pixel order. Clears the top byte.
COLORREF TmySwapRedBlue(COLORREF color);

// 0 to 765.
int TmyColorBrightness(COLORREF color);
