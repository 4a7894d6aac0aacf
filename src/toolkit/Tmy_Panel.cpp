#include "toolkit/Tmy_Panel.h"

Tmy_Panel::Tmy_Panel(TmyControl* parent, int x, int y, int width, int height)
    : TmyControl(parent, x, y, width, height) {
    TmyRegisterType(this, TypeId::WindowlessPanel, "_Panel");
    if (!IsModern()) {
        SetBorderStyle(BorderStyle::Raised);
    }
}

void Tmy_Panel::FitToChildren(int extraWidth, int extraHeight) {
    TmyControl::FitToChildren(extraWidth + GetBorderSize(), extraHeight + GetBorderSize());
}

int Tmy_Panel::Paint(HDC dc) {
    TmyFillRect(dc, AreaToFill(), GetFaceColor());
    RECT area = Area();
    DrawBorder(dc, area);
    return TmyControl::Paint(dc);
}
