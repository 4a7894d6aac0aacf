// The Phase 2 scrambling sequence (TIA-102.BBAC), which starts again with every superframe.
#pragma once

#include "transmitter/Bits.h"

namespace tx {

enum class Direction { Outbound, Inbound };

struct NetIds {
    uint32_t wacn = 0;
    uint32_t systemId = 0;
    uint32_t colorCode = 0;
};

Bits ScramblingSequence(Direction direction, const NetIds& ids, size_t count);

}  // namespace tx
