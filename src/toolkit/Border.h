// The border painter.
#pragma once

#include "toolkit/Look.h"

// The pixels that a border takes on each side.
int BorderThickness(BorderStyle style, int width);

// Whether there is a border, and room for it.
bool BorderFits(const RECT& rect, const Look& look);

// Draws along the inside of `rect` and shrinks it to what the border encloses (Rounded leaves it whole).
// False, with nothing done, unless BorderFits.
bool DrawBorderStyle(HDC dc, RECT& rect, const Look& look, COLORREF outside);

// Sets the two top and the two bottom corner pixels.
void DrawCorners(HDC dc, const RECT& rect, COLORREF top, COLORREF bottom);
