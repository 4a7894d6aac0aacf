// Tries an instruction that the processor may refuse. Each operating system has its own implementation.
#pragma once

// False when `probe` faults. It is then abandoned where it stands, so it must own nothing. For start-up: one
// thread at a time may call this.
bool RunsWithoutFault(void (*probe)());
