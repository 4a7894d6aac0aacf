#include "toolkit/PointerWrap.h"

RECT MonitorRectAt(POINT point) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    return GetMonitorInfoA(MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST), &monitor) ? monitor.rcMonitor
                                                                                        : RECT{};
}

int WrapPointerAtMonitorEdge(int upwardPixels) {
    POINT pointer{};
    if (!GetCursorPos(&pointer)) {
        return 0;
    }
    const RECT monitor = MonitorRectAt(pointer);
    const int lastRow = monitor.bottom - 1;
    const bool atTop = upwardPixels > 0 && pointer.y <= monitor.top;
    const bool atBottom = upwardPixels < 0 && pointer.y >= lastRow;
    if (IsRectEmpty(&monitor) || !(atTop || atBottom)) {
        return 0;
    }
    const int y = atTop ? lastRow : monitor.top;
    return SetCursorPos(pointer.x, y) ? y - pointer.y : 0;
}
