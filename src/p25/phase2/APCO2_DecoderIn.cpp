#include "p25/phase2/APCO2_DecoderIn.h"

#include <limits>

#include "p25/phase2/Scrambler.h"
#include "p25/sync/SyncPatterns.h"

namespace {

constexpr int kFirstSacch = 10;
constexpr int kLastSacch = 11;

// A sync follows the six ramp symbols of its burst, which is first taken for the last of a superframe.
constexpr int kSymbolsToSyncEnd =
    kLastSacch * kBurstSymbols + 6 + static_cast<int>(kPhase2InboundSync.size());

// The eye of H-CPM is only a few samples wide, and a clock that is 10 ppm off leaves it within seconds. So
// each burst is tried at these delays. They stay short of half a symbol, where the next symbol would fit as
// well.
constexpr int kMaxDelaySamples = 6;
// The last DUID symbol ends a burst's payload. The carrier fades after it.
constexpr size_t kSymbolsWithCarrier = 170;

bool IsTraffic(BurstType type) {
    return IsVoice(type) || IsFacch(type);
}

}  // namespace

APCO2_DecoderIn::APCO2_DecoderIn(DecoderOwner& owner)
    : APCO2_BaseDecoder(owner, kInboundLayout, kSymbolsToSyncEnd) {
    AddSyncDetector(demodulator_, kPhase2InboundSync);
}

void APCO2_DecoderIn::OnSync(const SyncDetector& /*detector*/, const float* p) {
    ResetFrame();
    locked_ = false;
    Frame().RestartWith(p, kSymbolsToSyncEnd);
    CollectSymbols(kSuperframeSymbols - kSymbolsToSyncEnd);
}

void APCO2_DecoderIn::OnFrameComplete() {
    ClassifyBursts();
    if (locked_) {
        ProcessAndContinue();
    } else {
        Align();
    }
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
    if (TypeOf(kFirstSacch) == TypeOf(kLastSacch)) {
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
    CollectSymbols(kBurstSymbols);
}

void APCO2_DecoderIn::ProcessAndContinue() {
    if (ProcessSuperframe()) {
        const int delay = AverageDelay();
        Frame().RestartAfter(delay);
        CollectSymbols(kSuperframeSymbols, delay);
    } else {
        ResetFrame();
    }
}

uint64_t APCO2_DecoderIn::ScramblingSeed(const NetIds& ids) const {
    return InboundSeed(ids);
}

void APCO2_DecoderIn::Demodulate(int burst, BurstBits& bits) {
    delays_[burst] = FindDelay(burst);
    demodulator_.DetectSymbols(SampleBurst(burst, delays_[burst]), bits);
}

std::array<float, kBurstSymbols> APCO2_DecoderIn::SampleBurst(int burst, int delay) {
    const std::span<const float> samples = Frame().Samples();
    std::array<float, kBurstSymbols> symbols{};
    for (int i = 0; i < kBurstSymbols; ++i) {
        // What an early superframe has before the buffer is a ramp symbol, whose value is never looked at.
        symbols[i] = samples[std::max((burst * kBurstSymbols + i) * SamplesPerSymbol() + delay, 0)];
    }
    return symbols;
}

int APCO2_DecoderIn::FindDelay(int burst) {
    int bestDelay = 0;
    double bestMisfit = std::numeric_limits<double>::infinity();
    for (int delay = -kMaxDelaySamples; delay <= kMaxDelaySamples; ++delay) {
        const auto symbols = SampleBurst(burst, delay);
        const double misfit = demodulator_.Misfit(std::span(symbols).first(kSymbolsWithCarrier));
        if (misfit < bestMisfit) {
            bestMisfit = misfit;
            bestDelay = delay;
        }
    }
    return bestDelay;
}

// Over the bursts that are there.
int APCO2_DecoderIn::AverageDelay() const {
    int sum = 0;
    int count = 0;
    for (int burst = 0; burst < kSuperframeBursts; ++burst) {
        if (TypeOf(burst) != BurstType::None) {
            sum += delays_[burst];
            ++count;
        }
    }
    return count > 0 ? sum / count : 0;
}
