/*
 * Advance counts audio time and takes a step after every quiet interval: a request, or giving up.
 * An acknowledgement clears both counters.
 */
#include "p25/voice/CodecWatchdog.h"

namespace {

constexpr uint32_t kRequestIntervalMs = 2000;
constexpr int kMaxRequests = 3;

}  // namespace

bool CodecWatchdog::Advance(uint32_t ms) {
    quietMs_ += ms;
    if (openRequests_ > 0 && link_.IsModeAcknowledged()) {
        openRequests_ = 0;
        quietMs_ = 0;
    }
    if (quietMs_ < kRequestIntervalMs) {
        return false;
    }
    quietMs_ = 0;
    // A silent codec gets requests at 2000, 4000 and 6000 ms and is given up at 8000 ms.
    if (openRequests_ == kMaxRequests) {
        openRequests_ = 0;
        return true;
    }
    if (openRequests_++ == 0) {
        AskIfAnswered();
    } else {
        link_.SendMode(link_.Mode());
    }
    return false;
}

void CodecWatchdog::DemandAnswer() {
    AskIfAnswered();
    // Leaves one request at 2000 ms, then the loss at 4000 ms.
    openRequests_ = kMaxRequests - 1;
    quietMs_ = 0;
}

void CodecWatchdog::AskIfAnswered() {
    // A mode still unacknowledged is already a question, so it is not sent again.
    if (link_.IsModeAcknowledged()) {
        link_.SendMode(link_.Mode());
    }
}
