// Judges from the corrected errors whether a frame is to be used, repeated or muted.
#pragma once

#include <cstdint>

#include "imbe/FrameCorrection.h"

namespace imbe {

struct ErrorRecord {
    Corrections corrections;  // of the latest frame
    int16_t total = 0;        // their sum
    int16_t rateQ15 = 0;      // the smoothed share of bits in error
};

// Enters a frame in the record, and returns its flags ImbeFrameIo::kRepeat and kMute.
int16_t ControlErrors(ErrorRecord& record, const Corrections& corrections, bool softDecisions);

}  // namespace imbe
