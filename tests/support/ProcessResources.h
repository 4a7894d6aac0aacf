// What a Windows process holds, counted in ways that also work under Wine, whose GetGuiResources answers 0.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

// Every slot of the GDI handle table is tried.
inline size_t CountGdiObjects() {
    constexpr uintptr_t kLastSlot = 0xFFFF;
    size_t count = 0;
    for (uintptr_t slot = 1; slot <= kLastSlot; ++slot) {
        count += GetObjectType(reinterpret_cast<HGDIOBJ>(slot)) != 0 ? 1 : 0;
    }
    return count;
}
