// Owners of GDI objects, and scopes that undo a change to a device context.
#pragma once

#include <windows.h>

#include "foundation/UniqueHandle.h"

namespace closers {
inline void GdiObject(HGDIOBJ object) {
    DeleteObject(object);
}
inline void MemoryDC(HDC dc) {
    DeleteDC(dc);
}
inline void ScreenDC(HDC dc) {
    ReleaseDC(nullptr, dc);
}
}  // namespace closers

using UniqueBitmap = Unique<HBITMAP, closers::GdiObject>;
using UniqueFont = Unique<HFONT, closers::GdiObject>;
using UniquePen = Unique<HPEN, closers::GdiObject>;
using UniqueRegion = Unique<HRGN, closers::GdiObject>;
using UniqueMemoryDC = Unique<HDC, closers::MemoryDC>;

// For measuring text and for making compatible bitmaps.
class ScreenDC {
public:
    operator HDC() const { return dc_.Get(); }

private:
    Unique<HDC, closers::ScreenDC> dc_{GetDC(nullptr)};
};

// Selects a font, pen, brush or bitmap for a scope. Null selects nothing.
class SelectedObject {
public:
    SelectedObject(HDC dc, HGDIOBJ object)
        : dc_(dc), previous_(object ? SelectObject(dc, object) : nullptr) {}
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;
    ~SelectedObject() {
        if (previous_) {
            SelectObject(dc_, previous_);
        }
    }

private:
    HDC dc_;
    HGDIOBJ previous_;
};

// Restores everything at the end of the scope: selections, colours, modes, origin and clipping.
class SavedDC {
public:
    explicit SavedDC(HDC dc) : dc_(dc), level_(SaveDC(dc)) {}
    SavedDC(const SavedDC&) = delete;
    SavedDC& operator=(const SavedDC&) = delete;
    ~SavedDC() { RestoreDC(dc_, level_); }

private:
    HDC dc_;
    int level_;
};

UniqueRegion MakeRegion(const RECT& rect);
void ExcludeClip(HDC dc, const RECT& rect);
void IntersectClip(HDC dc, const RECT& rect);

// Selects the stock pen and brush whose colour can be set, and sets it.
void UseColor(HDC dc, COLORREF color);

// Leaves out the last point, as GDI does.
void DrawLine(HDC dc, int fromX, int fromY, int toX, int toY);

// An empty or inverted rectangle fills nothing.
void TmyFillRect(HDC dc, const RECT& rect, COLORREF color);
