#include "toolkit/Geometry.h"

POINT TmyPlaceInRect(const RECT& area, Placement placement, SIZE box) {
    POINT corner{};
    if (Has(placement, Placement::Left)) {
        corner.x = area.left;
    } else if (Has(placement, Placement::Right)) {
        corner.x = area.right - box.cx;
    } else if (Has(placement, Placement::HCenter)) {
        corner.x = area.left + (WidthOf(area) - box.cx) / 2;
    }
    if (Has(placement, Placement::Top)) {
        corner.y = area.top;
    } else if (Has(placement, Placement::Bottom)) {
        corner.y = area.bottom - box.cy;
    } else if (Has(placement, Placement::VCenter)) {
        corner.y = area.top + (HeightOf(area) - box.cy) / 2;
    }
    return corner;
}
