// Who talks to whom, in either phase.
#pragma once

#include <cstdint>

namespace tx {

inline constexpr uint8_t kUnencrypted = 0x80;

struct Call {
    uint32_t talkgroup = 101;
    uint32_t source = 4501;
    uint32_t destination = 0;  // not 0: a unit-to-unit call, which has no talkgroup
    uint8_t algorithm = kUnencrypted;
    uint8_t manufacturer = 0;  // sent in Phase 1 only
    uint16_t keyId = 0;
    uint64_t messageIndicator = 0;  // the first 64 of its 72 bits; the others are 0
};

}  // namespace tx
