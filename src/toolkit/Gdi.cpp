#include "toolkit/Gdi.h"

UniqueRegion MakeRegion(const RECT& rect) {
    return UniqueRegion(CreateRectRgnIndirect(&rect));
}

void ExcludeClip(HDC dc, const RECT& rect) {
    ExcludeClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
}

void IntersectClip(HDC dc, const RECT& rect) {
    IntersectClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
}

void UseColor(HDC dc, COLORREF color) {
    SelectObject(dc, GetStockObject(DC_PEN));
    SelectObject(dc, GetStockObject(DC_BRUSH));
    SetDCPenColor(dc, color);
    SetDCBrushColor(dc, color);
}

void DrawLine(HDC dc, int fromX, int fromY, int toX, int toY) {
    MoveToEx(dc, fromX, fromY, nullptr);
    LineTo(dc, toX, toY);
}

void TmyFillRect(HDC dc, const RECT& rect, COLORREF color) {
    if (IsRectEmpty(&rect)) {
        return;
    }
    const COLORREF previous = SetDCBrushColor(dc, color);
    FillRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    SetDCBrushColor(dc, previous);
}
