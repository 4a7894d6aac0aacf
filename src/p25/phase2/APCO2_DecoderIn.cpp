#include "p25/phase2/APCO2_DecoderIn.h"

#include "p25/phase2/Scrambler.h"
#include "p25/sync/SyncPatterns.h"

namespace {

constexpr int kFirstSacch = 10;
constexpr int kLastSacch = 11;

// A sync follows the ramp of its burst, which is first taken for the last of a superframe.
constexpr int kSymbolsToSyncEnd =
    kLastSacch * kBurstSymbols + kRampSymbols + static_cast<int>(kPhase2InboundSync.size());

// Where a lost superframe's SACCHs lay, and as far again as a radio's may lie beyond the reach of the count:
// its last two bursts and the ramp. A radio beyond the reach is then found on the first SACCH that it sends
// alone, and not after the FACCHs of each MAC_PTT that the search would else try one by one.
constexpr int kLostFrameSymbols = (kSuperframeBursts - kFirstSacch) * kBurstSymbols + kRampSymbols;

bool IsTraffic(BurstType type) {
    return IsVoice(type) || IsFacch(type);
}

}  // namespace

APCO2_DecoderIn::APCO2_DecoderIn(DecoderOwner& owner)
    : APCO2_BaseDecoder(owner, kPhase2InboundInputFilter, kInboundLayout, kSymbolsToSyncEnd,
                        kLostFrameSymbols),
      clock_(SamplesPerSymbol()) {
    AddSyncDetector(demodulator_, kPhase2InboundSync);
}

void APCO2_DecoderIn::ResetFrame() {
    APCO2_BaseDecoder::ResetFrame();
    demodulator_.ForgetTimings();
}

// Another rate may be another receiver, with a clock of its own.
void APCO2_DecoderIn::Reconfigure() {
    clock_ = FrameClock(SamplesPerSymbol());
    APCO2_BaseDecoder::Reconfigure();
}

void APCO2_DecoderIn::OnSync(const SyncDetector& /*detector*/, const float* p) {
    ResetFrame();
    locked_ = false;
    Frame().RestartWith(p, kSymbolsToSyncEnd);
    clock_.CountFrom(kLastSacch);
    CollectSymbols(kSuperframeSymbols - kSymbolsToSyncEnd);
}

void APCO2_DecoderIn::OnFrameComplete() {
    if (!locked_) {
        ClassifyBursts(false);
        Align();
        return;
    }
    const std::array<size_t, SgDemodHcpm::kSlots> before = {demodulator_.SyncsTaken(0),
                                                            demodulator_.SyncsTaken(1)};
    ClassifyBursts(true);
    for (size_t slot = 0; slot < before.size(); ++slot) {
        lockedSyncs_[slot] += demodulator_.SyncsTaken(slot) - before[slot];
    }
    ProcessAndContinue();
}

void APCO2_DecoderIn::Align() {
    if (!IsSacch(TypeOf(kLastSacch))) {
        ResetFrame();
        return;
    }
    locked_ = true;
    if (IsAligned()) {
        ProcessAndContinue();
    } else {
        ShiftOneBurst();
    }
}

// The buffer ends with a SACCH. Is it the second of the two?
bool APCO2_DecoderIn::IsAligned() const {
    if (TypeOf(kFirstSacch) == TypeOf(kLastSacch) || DescramblesInPlace()) {
        return true;
    }
    // The second one follows its own slot's last traffic burst at a distance of three bursts, not one.
    for (int burst = 0; burst < kFirstSacch; burst += 2) {
        if (!IsTraffic(TypeOf(burst))) {
            return false;
        }
    }
    return !IsTraffic(TypeOf(kFirstSacch));
}

void APCO2_DecoderIn::ShiftOneBurst() {
    Frame().DropFront(kBurstSymbols);
    clock_.ShiftOneBurst();
    demodulator_.ForgetTimings();
    CollectSymbols(kBurstSymbols);
}

void APCO2_DecoderIn::ProcessAndContinue() {
    if (ProcessSuperframe()) {
        // The restarting burst's delay is against the count, which already carried the clock so far: the
        // frame moves by both. What of the delay its slot's radio does not explain, the clock moved beyond
        // the count.
        const int burst = RestartBurst();
        const int delay = RestartDelay();
        const auto slot = static_cast<size_t>(RestartSlot());
        const int moved = clock_.CarriedSamples(burst) + delay;
        clock_.RestartAt(burst, delay - demodulator_.DelayAtFrameStart(slot));
        Frame().RestartAfter(moved);
        demodulator_.MoveTimings(slot, delay);
        CollectSymbols(kSuperframeSymbols, moved);
    } else {
        // Where no burst brought a sync, the radio that kept the frame has stopped or faded. Another may go
        // on beyond the reach of its count, and its SACCH in this superframe is then found by the search.
        const bool heardNoSync = !demodulator_.HeardSyncInFrame();
        ResetFrame();
        if (heardNoSync) {
            SearchCollectedAgain();
        }
    }
}

uint64_t APCO2_DecoderIn::ScramblingSeed(const NetIds& ids) const {
    return InboundSeed(ids);
}

// Noise spoils the levels that the search learnt from a single sync, and the other slot is another radio's,
// so every burst that brings its own sync is decided with levels from it, which its slot keeps.
BurstReading APCO2_DecoderIn::ReadBurst(int slot, const BurstWindow& window, BurstBits& bits) {
    return demodulator_.ReadBurst(static_cast<size_t>(slot), window, bits);
}

bool APCO2_DecoderIn::KnowsSlot(int slot) const {
    return demodulator_.KnowsSlot(static_cast<size_t>(slot));
}
