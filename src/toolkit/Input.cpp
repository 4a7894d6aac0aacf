#include "toolkit/Input.h"

ModifierKeys TmyGetModifierKeys() {
    return {.alt = GetAsyncKeyState(VK_MENU) < 0,
            .shift = GetAsyncKeyState(VK_SHIFT) < 0,
            .ctrl = GetAsyncKeyState(VK_CONTROL) < 0};
}

POINT CursorPosition() {
    POINT position{};
    GetCursorPos(&position);
    return position;
}
