// Rectangles, and where a box sits inside one.
#pragma once

#include <windows.h>

#include <cstdint>

// One flag for each axis. Both edges of an axis together mean "stretch", where that is possible.
enum class Placement : uint32_t {
    None = 0,
    Left = 0x01,
    Right = 0x02,
    HCenter = 0x04,
    Top = 0x10,
    Bottom = 0x20,
    VCenter = 0x40,

    TopLeft = Top | Left,
    MiddleLeft = VCenter | Left,
    MiddleRight = VCenter | Right,
    Center = VCenter | HCenter,
    Stretch = Left | Right | Top | Bottom,
    VerticalFlags = Top | Bottom | VCenter,
};

constexpr Placement operator|(Placement a, Placement b) {
    return static_cast<Placement>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr Placement operator&(Placement a, Placement b) {
    return static_cast<Placement>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
// Whether all of `flags` are set.
constexpr bool Has(Placement placement, Placement flags) {
    return (placement & flags) == flags;
}

constexpr RECT RectAt(int x, int y, int width, int height) {
    return {x, y, x + width, y + height};
}
constexpr int WidthOf(const RECT& rect) {
    return rect.right - rect.left;
}
constexpr int HeightOf(const RECT& rect) {
    return rect.bottom - rect.top;
}
constexpr SIZE SizeOf(const RECT& rect) {
    return {WidthOf(rect), HeightOf(rect)};
}
// The right and bottom edges lie outside.
constexpr bool Contains(const RECT& rect, int x, int y) {
    return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

constexpr void TmyInflateRect(RECT& rect, int margin) {
    rect = {rect.left - margin, rect.top - margin, rect.right + margin, rect.bottom + margin};
}
constexpr void TmyOffsetRect(RECT& rect, int dx, int dy) {
    rect = {rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
}

// The top left corner of the box. An axis without a flag gives 0, not the area's edge.
POINT TmyPlaceInRect(const RECT& area, Placement placement, SIZE box);
