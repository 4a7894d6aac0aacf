// Plain text on the clipboard. `window` is the one that opens it.
#pragma once

#include <windows.h>

#include <optional>

#include "foundation/TmyWString.h"

// Replaces what the clipboard holds.
bool WriteClipboardText(HWND window, const TmyString& text);

// Nothing when the clipboard holds no text, or another program has it open.
std::optional<TmyWString> ReadClipboardText(HWND window);
