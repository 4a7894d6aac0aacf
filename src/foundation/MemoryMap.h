// The memory report of a diagnostic run.
#pragma once

#include <cstdint>

// Lists to the debugger the regions of the lower 2 GB whose state, protection and type each share a bit
// with `mask`.
void TmyDumpMemoryMap(uint32_t mask);
