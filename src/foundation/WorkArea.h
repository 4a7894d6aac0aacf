// The work area of the monitor nearest to a point, for keeping pop-ups on the screen. 0 when unknown.
#pragma once

#include <windows.h>

#include <cstdint>

int32_t TmyMonitorWorkTop(POINT point);
int32_t TmyMonitorWorkBottom(POINT point);
