#include "p25/phase2/APCO2_DecoderOut.h"

#include "p25/fec/Bits.h"
#include "p25/phase2/Isch.h"
#include "p25/phase2/Scrambler.h"
#include "p25/sync/SyncPatterns.h"

namespace {

// Each third of a superframe has four ISCHs: I-ISCH channels 0 and 1, then the sync word twice. Each lies
// half before and half after the start of its burst.
constexpr int kLocations = 3;
constexpr int kLocationSymbols = kSuperframeSymbols / kLocations;
constexpr int kChannelBeforeSync = 1;
constexpr int kSymbolsToIIsch = kBurstSymbols - kIschSymbols / 2;
constexpr int kSymbolsToSyncEnd = 2 * kBurstSymbols + kIschSymbols / 2;

}  // namespace

APCO2_DecoderOut::APCO2_DecoderOut(DecoderOwner& owner)
    : APCO2_BaseDecoder(owner, kPhase2OutboundInputFilter, kOutboundLayout, kSymbolsToSyncEnd) {
    AddSyncDetector(demodulator_, kPhase2OutboundSync);
}

void APCO2_DecoderOut::OnSync(const SyncDetector& /*detector*/, const float* p) {
    ResetFrame();
    Frame().RestartWith(p, kSymbolsToSyncEnd);
    ReadIsch();
}

// Collects to the end of the superframe, which is of use only when its beginning is in the buffer.
void APCO2_DecoderOut::ReadIsch() {
    Frame().Decimate();
    std::array<uint8_t, size_t{2} * kIschSymbols> bits{};
    demodulator_.SliceDibits(bits, Frame().Symbols().subspan(kSymbolsToIIsch, kIschSymbols));
    const uint64_t word = BitsToNumber(bits);

    const std::optional<IIsch> isch = IsSIsch(word) ? std::nullopt : DecodeIIsch(word);
    if (isch && isch->channel == kChannelBeforeSync && isch->location < kLocations) {
        locked_ = isch->location == 0;
        CollectSymbols(kSuperframeSymbols - isch->location * kLocationSymbols - kSymbolsToSyncEnd);
    }
}

void APCO2_DecoderOut::OnFrameComplete() {
    if (locked_) {
        ClassifyBursts(true);
        ProcessSuperframe();
    }
    ResetFrame();
}

uint64_t APCO2_DecoderOut::ScramblingSeed(const NetIds& ids) const {
    return OutboundSeed(ids);
}

// One transmitter sends the whole superframe, so the fit alone times each burst.
BurstReading APCO2_DecoderOut::ReadBurst(int /*slot*/, const BurstWindow& window, BurstBits& bits) {
    const int fine = window.FineReachSamples();
    const BestDelay best =
        FindBestDelay(-fine, fine, [&](int delay) { return demodulator_.Misfit(window.At(delay)); });
    demodulator_.SliceDibits(bits, window.At(best.delaySamples));
    return {best.delaySamples, false};
}
