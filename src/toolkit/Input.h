// The terms in which controls receive the mouse and the keyboard.
#pragma once

#include <windows.h>

#include <cstdint>

using MouseKeys = uint32_t;   // MK_LBUTTON, MK_SHIFT, ...
using VirtualKey = uint32_t;  // VK_RETURN, 'A', ...
using CharCode = uint32_t;    // a byte in the ANSI code page; a handler swallows it by setting it to 0
using KeyFlags = uint32_t;    // the lParam of a key message

enum class MouseAction { Move, LeftDown, RightDown, LeftUp, RightUp, Wheel };

struct MouseInput {
    MouseAction action = MouseAction::Move;
    MouseKeys keys = 0;
    int x = 0;  // in the coordinates of the control that receives it
    int y = 0;
    int wheelSteps = 0;  // positive is away from the user
};

struct ModifierKeys {
    bool alt = false;
    bool shift = false;
    bool ctrl = false;

    // For the trace.
    int Bits() const { return (alt ? 1 : 0) | (shift ? 2 : 0) | (ctrl ? 4 : 0); }
};

// As they are now, not as they were when the current message was queued.
ModifierKeys TmyGetModifierKeys();

// In screen coordinates.
POINT CursorPosition();
