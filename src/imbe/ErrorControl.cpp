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

bool IsUnusable(const ErrorRecord& record, bool softDecisions) {
    const int firstWordErrors = record.corrections.perWord[0];
    if (softDecisions) {
        return firstWordErrors >= 3 && record.total + firstWordErrors >= 19;
    }
    const int limit = std::min(10 + ((40 * record.rateQ15) >> 15), 12);
    return firstWordErrors >= 2 && record.total >= limit;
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
