// The small symbols on buttons and column headers.
#pragma once

#include <windows.h>

enum class Glyph {
    None = 0,
    // Triangles as high as they are wide.
    Down = 1,
    Up = 2,
    Left = 3,
    Right = 4,
    Bar = 5,
    Cross = 6,
    CheckBox = 7,  // only a button can draw it
    Square = 8,
    Circle = 9,
    DoubleRight = 10,
    DoubleLeft = 11,
    Pause = 12,
    Spin = 14,  // Up over Down
    NarrowRight = 15,
    // Triangles half as high as they are wide.
    ArrowRight = 16,
    ArrowLeft = 17,
    ArrowUp = 18,
    ArrowDown = 19,
};

// Draws inside the square of `size` pixels whose top left corner is `origin`.
void TmyDrawGlyph(HDC dc, POINT origin, int size, Glyph glyph, COLORREF color);
