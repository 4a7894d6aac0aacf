// Lets a vertical drag run on past the edge of the screen.
#pragma once

#include <windows.h>

// The whole monitor that is nearest to a point of the screen. All 0 when unknown.
RECT MonitorRectAt(POINT point);

// Call after the pointer has moved up by `upwardPixels` (down when negative). If that took it to the
// monitor's edge, it is put on the opposite one. Returns what that added to its y.
int WrapPointerAtMonitorEdge(int upwardPixels);
