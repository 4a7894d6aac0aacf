#include "foundation/WorkArea.h"

namespace {

RECT WorkArea(POINT point) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    return GetMonitorInfoA(MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST), &monitor) ? monitor.rcWork
                                                                                        : RECT{};
}

}  // namespace

int32_t TmyMonitorWorkTop(POINT point) {
    return WorkArea(point).top;
}

int32_t TmyMonitorWorkBottom(POINT point) {
    return WorkArea(point).bottom;
}
