// The table behind TmyRegisterType and TmyLookupType. TmyApplication opens and closes it; while it is
// closed, nothing registers.
#pragma once

#include <cstdint>

struct TypeRegistryStatistics {
    uint32_t classCount;
    uint32_t emptyLinks;
    uint32_t depth;
};

void OpenTypeRegistry();
TypeRegistryStatistics CloseTypeRegistry();
