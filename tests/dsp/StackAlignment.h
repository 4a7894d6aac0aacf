// A 32-bit host calls us with a stack that is aligned to 4 bytes only.
#pragma once

// Runs `body` with each alignment that the calling convention allows.
inline void AtEveryStackAlignment(void (*body)()) {
#ifdef __i386__
    for (unsigned offset = 0; offset < 16; offset += 4) {
        asm volatile("mov %%esp, %%esi; and $-16, %%esp; sub %1, %%esp; call *%0; mov %%esi, %%esp"
                     :
                     : "b"(body), "D"(offset)
                     : "eax", "ecx", "edx", "esi", "cc", "memory");
    }
#else
    body();
#endif
}
