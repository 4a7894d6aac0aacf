// What names a P25 network, and seeds its Phase 2 scrambler.
#pragma once

#include <cstdint>

struct NetIdentifiers {
    int32_t wacn = 0;
    int32_t systemId = 0;
    int32_t colorCode = 0;
};
