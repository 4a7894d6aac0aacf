#include "imbe/ErrorControl.h"

#include <algorithm>

#include "imbe/kernel/Vector.h"

namespace imbe {
namespace {

constexpr int32_t kRateDecayQ16 = 62260;      // 0.95
constexpr int32_t kRatePerErrorQ31 = 783744;  // 0.000365

// The soft-decision search corrects more, so that more is tolerated.
constexpr int16_t kHardMuteRateQ15 = 2867;  // 0.0875
constexpr int16_t kSoftMuteRateQ15 = 3932;  // 0.12

// A frame is repeated when its first code word, which holds the pitch's high bits, needed many corrections
// and the frame as a whole did too. With hard decisions, the limit for the whole frame rises with the error
// rate.
constexpr int kHardRepeatFirstWordErrors = 2;
constexpr int kHardRepeatTotalErrors = 10;
constexpr int kHardRepeatErrorsPerRate = 40;
constexpr int kHardRepeatMostTotalErrors = 12;
constexpr int kSoftRepeatFirstWordErrors = 3;
constexpr int kSoftRepeatTotalErrors = 19;  // counting the first word's twice

bool IsUnusable(const ErrorRecord& record, bool softDecisions) {
    const int firstWordErrors = record.corrections.perWord[0];
    if (softDecisions) {
        return firstWordErrors >= kSoftRepeatFirstWordErrors &&
               record.total + firstWordErrors >= kSoftRepeatTotalErrors;
    }
    const int limit = std::min(kHardRepeatTotalErrors + ((kHardRepeatErrorsPerRate * record.rateQ15) >> 15),
                               kHardRepeatMostTotalErrors);
    return firstWordErrors >= kHardRepeatFirstWordErrors && record.total >= limit;
}

}  // namespace

int16_t ControlErrors(ErrorRecord& record, const Corrections& corrections, bool softDecisions) {
    record.corrections = corrections;
    record.total = static_cast<int16_t>(FxVecSum(corrections.perWord));

    // A repeat is judged by the rate before this frame, a mute by the rate after it.
    int16_t status = IsUnusable(record, softDecisions) ? ImbeFrameIo::kRepeat : 0;
    record.rateQ15 = FxHigh(record.total * kRatePerErrorQ31 + record.rateQ15 * kRateDecayQ16);
    if (record.rateQ15 > (softDecisions ? kSoftMuteRateQ15 : kHardMuteRateQ15)) {
        status |= ImbeFrameIo::kMute;
    }
    return status;
}

}  // namespace imbe
