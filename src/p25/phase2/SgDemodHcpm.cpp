#include "p25/phase2/SgDemodHcpm.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "p25/phase2/FrameClock.h"
#include "p25/sync/SyncPatterns.h"
#include "p25/sync/SyncQuality.h"

namespace {

// The signal half a symbol before each symbol of the sync: 0 between symbols of opposite sign.
constexpr std::array<int, 22> kSyncBetweenSymbols = {0, +3, 0,  -3, 0, +3, +3, 0,  0,  0,  -3,
                                                     0, +3, +3, +3, 0, 0,  0,  -3, -3, -3, -3};

constexpr size_t kSyncFirstSymbol = kRampSymbols;  // of a MAC burst

// A burst is read at most the reach and the fine search, short of half a symbol, from where the frame's count
// puts it, and the count puts the frame's first burst at most as far from where the frame begins as the
// receiver's clock carries the bursts in a superframe: within its ramp, so that what BurstWindow::At reads of
// its payload lies inside the frame. The guard at the end of a burst is longer than its ramp. Only a slot
// read again beside another slot's next radio is read as far again from the count, where that radio lies:
// early, the superframe's first burst may then read the frame's first sample in place of up to five
// symbols after its ramp: a MAC burst's sync, a voice burst's bits before its first frame.
static_assert(SgDemodHcpm::kReachSymbols + 0.5 + FrameClock::kMostDriftSymbols <= kRampSymbols);

// The last DUID symbol ends a burst's payload. The carrier fades after it.
constexpr size_t kSymbolsWithCarrier = 170;

// The symbols that lie inside a burst's payload at every delay that it is read at, beyond the reach and the
// fine search at either end: no neighbouring burst's ramp or guard reaches them.
constexpr int kFirstSureSymbol = kRampSymbols + SgDemodHcpm::kReachSymbols + 1;
constexpr int kSureSymbols = kSymbolsWithCarrier - SgDemodHcpm::kReachSymbols - 1 - kFirstSureSymbol;
// A burst's payload spreads about its mean by 0.55 of its radio's outer level, r.m.s.: by 0.01 of full scale
// for a radio at 0.02, and still by 5e-4 at 0.001, where a sync is judged as at any level. Digital silence,
// as an edited or generated recording has, spreads by nothing, whatever the tuning, and a dithered 16-bit one
// by less than one step of 1/32768. A discriminator without a carrier gives loud noise, far above. Between
// them, a floor of about three 16-bit steps.
constexpr double kNoSignalSpread = 1e-4;

// A real sync's fit errs by about the noise after the input filter. With white noise of up to 0.39 times the
// outer level, where an ideal receiver still reads an eighth of the MAC PDUs, its r.m.s. error stayed below
// 0.7 of the scale. An impulse in the sync errs by several times the scale.
constexpr double kMaxSyncMisfit = 0.75;
// Of a slot's levels, whether the search took them from a whole sync or a fit took them from another radio's:
// a fit's scale lay within 0.5 to 1.9 times theirs with radios that deviate 1.56 times as far as each other.
// Radios at 0.6 and 1.5 times the nominal deviation differ by 2.5 times. A fit further off is no sync.
constexpr double kMaxScaleRatio = 4;

// The detector's scale: the sample between two +1 symbols, less the mean.
double ScaleOf(const DecisionLevels& levels) {
    return (levels[1] - levels[2]) * 0.25;
}

// Each sample of the sync is scale x (the sum of its two symbols) / 2 + offset, fitted by least squares to
// `symbols`, the sync's or those decided for it; the misfit is the r.m.s. error over the scale.
struct SyncFit {
    double scale = 0;
    double offset = 0;
    double misfit = std::numeric_limits<double>::infinity();
};

using SyncSymbols = std::array<int16_t, kPhase2InboundSync.size()>;
// A burst's samples where a MAC burst holds its sync, from the symbol that the sync's first is summed with.
using SyncSamples = std::array<float, kPhase2InboundSync.size()>;

SyncSamples SyncSamplesOf(std::span<const float, kBurstSymbols> samples) {
    SyncSamples sync{};
    std::copy_n(samples.begin() + kSyncFirstSymbol, sync.size(), sync.begin());
    return sync;
}

SyncFit FitSync(const SyncSamples& samples, const SyncSymbols& symbols = kPhase2InboundSync) {
    const auto sumOfNeighbours = [&](size_t k) { return (symbols[k - 1] + symbols[k]) / 2.0; };
    const size_t count = symbols.size() - 1;
    double sumU = 0;
    double sumX = 0;
    double sumUu = 0;
    double sumUx = 0;
    for (size_t k = 1; k <= count; ++k) {
        const double u = sumOfNeighbours(k);
        const double x = samples[k];
        sumU += u;
        sumX += x;
        sumUu += u * u;
        sumUx += u * x;
    }
    const double n = static_cast<double>(count);
    SyncFit fit;
    fit.scale = (n * sumUx - sumU * sumX) / (n * sumUu - sumU * sumU);
    fit.offset = (sumX - fit.scale * sumU) / n;
    if (!(fit.scale > 0)) {
        return fit;
    }
    double squares = 0;
    for (size_t k = 1; k <= count; ++k) {
        const double error = samples[k] - fit.scale * sumOfNeighbours(k) - fit.offset;
        squares += error * error;
    }
    fit.misfit = std::sqrt(squares / n) / fit.scale;
    return fit;
}

// How badly the sync of a MAC burst explains the samples where it would lie, as the r.m.s. error of the best
// scale and offset against that scale; infinite where they cannot be holding one. It needs no levels, so it
// times a slot's sync even when the slot's levels are another radio's.
double SyncMisfit(const SyncSamples& samples) {
    const SyncFit fit = FitSync(samples);
    return fit.scale > 0 ? fit.misfit : std::numeric_limits<double>::infinity();
}

// The symbols that `detector` decides where the sync lies. The first lies under the ramp, which the sequence
// detector decides as sent, so it is taken as the sync has it.
SyncSymbols DecideSync(HcpmMlse& detector, std::span<const float, kBurstSymbols> samples,
                       std::span<uint8_t, kBurstSymbols> dibits) {
    detector.Run(samples, dibits);
    SyncSymbols decided = kPhase2InboundSync;
    for (size_t k = HcpmMlse::kSymbolsTakenAsRamp - kSyncFirstSymbol; k < decided.size(); ++k) {
        decided[k] = kSymbolOfDibit[dibits[kSyncFirstSymbol + k]];
    }
    return decided;
}

SyncSymbols DecideSync(const SyncFit& fit, std::span<const float, kBurstSymbols> samples,
                       std::span<uint8_t, kBurstSymbols> dibits) {
    HcpmMlse detector;
    detector.BuildTable(fit.scale, fit.offset);
    return DecideSync(detector, samples, dibits);
}

// A burst without a signal is a constant, which a slot's levels would decide as a run of one symbol: with
// levels from a radio tuned low, a run of +1, whose DUID reads as a 4V burst's.
bool CarriesNoSignal(const BurstWindow& window) {
    const auto payload = window.At<kFirstSureSymbol, kSureSymbols>(0);
    const double mean = std::accumulate(payload.begin(), payload.end(), 0.0) / kSureSymbols;
    double squares = 0;
    for (const float sample : payload) {
        squares += (sample - mean) * (sample - mean);
    }
    return squares < kNoSignalSpread * kNoSignalSpread * kSureSymbols;
}

int SyncErrors(const SyncSymbols& decided) {
    int errors = 0;
    for (size_t k = 0; k < decided.size(); ++k) {
        errors += decided[k] != kPhase2InboundSync[k];
    }
    return errors;
}

// A state's dibit is its symbol's.
void WriteBits(std::span<const uint8_t, kBurstSymbols> dibits, std::span<uint8_t, kBurstBits> bits) {
    for (size_t i = 0; i < dibits.size(); ++i) {
        bits[2 * i] = dibits[i] >> 1;
        bits[2 * i + 1] = dibits[i] & 1;
    }
}

}  // namespace

// Unlike the four-level syncs, this one tolerates no sample that slices wrong. Noise through the input filter
// is, like H-CPM, a sum of neighbouring samples, so it passes for this sync far more often than for those;
// and the search only finds the first burst, while each later burst's own sync is judged by FitToBurstSync,
// which does tolerate errors.
bool SgDemodHcpm::TrainOnSync(const float* p, SyncPattern /*pattern*/, int samplesPerSymbol) {
    const float* const first = p - std::ssize(kSyncBetweenSymbols) * samplesPerSymbol;
    quality_ = 0;
    MeasureLevels({first, p});
    deviations_.clear();
    const float* sample = first - samplesPerSymbol / 2;
    for (const int expected : kSyncBetweenSymbols) {
        if (Slice(*sample) != expected) {
            return false;
        }
        sample += samplesPerSymbol;
    }
    UpdateQuality();
    return true;
}

void SgDemodHcpm::SetLevels(const DecisionLevels& levels) {
    searchLevels_ = levels;
    for (SlotRadio& slot : slots_) {
        slot.SetLevels(levels);
    }
}

void SgDemodHcpm::SlotRadio::SetLevels(const DecisionLevels& learnt) {
    levels = learnt;
    detector.BuildTable(ScaleOf(levels), levels[0]);
}

// Each burst is first timed by the whole of it, around its slot's timing. Only a sync tells one symbol from
// the next, so it alone moves a slot's timing, and it is sought within the reach of the frame's count, or of
// the centre that the window gives: each radio's delay to the receiver is its own, and the slot's next call
// may come from another radio. The fine search is centred within the reach, so that no burst is read further
// than the reach and the fine search from that centre, wherever a slot's syncs put its timing.
BurstReading SgDemodHcpm::ReadBurst(size_t slot, const BurstWindow& window,
                                    std::span<uint8_t, kBurstBits> bits) {
    SlotRadio& state = slots_[slot];
    const int reach = kReachSymbols * window.SamplesPerSymbol();
    const int fine = window.FineReachSamples();
    const int around = window.ReachCentreSamples();
    const int centre = std::clamp(state.delaySamples, around - reach, around + reach);
    if (CarriesNoSignal(window)) {
        return {.delaySamples = centre, .noSignal = true};
    }
    const BestDelay best = FindBestDelay(centre - fine, centre + fine,
                                         [&](int delay) { return Misfit(slot, window.At(delay)); });
    BurstReading reading{best.delaySamples, FitToBurstSync(slot, window.At(best.delaySamples), bits)};
    if (!reading.hasSync) {
        const BestDelay sync = FindBestDelay(around - reach, around + reach, [&](int delay) {
            return SyncMisfit(window.At<kSyncFirstSymbol, std::tuple_size_v<SyncSamples>>(delay));
        });
        if (sync.delaySamples != best.delaySamples &&
            FitToBurstSync(slot, window.At(sync.delaySamples), bits)) {
            reading = {sync.delaySamples, true, std::abs(sync.delaySamples - state.delaySamples) > fine};
        } else {
            DetectSymbols(slot, window.At(best.delaySamples), bits);
        }
    }
    if (reading.hasSync) {
        // Another radio: where it lay when the frame began is as far from where the last one lay.
        if (reading.movedSlot) {
            state.delayAtFrameStart += reading.delaySamples - state.delaySamples;
        }
        state.delaySamples = reading.delaySamples;
        state.known = true;
        state.heardSyncInFrame = true;
        ++state.syncsTaken;
    }
    return reading;
}

// `samples` is the restarting burst's delay: where its radio lay when the frame began (`radio`), and what the
// receiver's clock has moved every burst since beyond what the count carried. A slot that heard a sync of its
// own in the frame was timed against the same count, and keeps its distance from that burst. One that heard
// none moves by `radio` alone, with the clock as every burst does; where the restarting burst is the other
// slot's, it so stays as far from that radio as it was. A new radio's place is known to within what the clock
// moved beyond the count in the frame before its first sync: a sample or so once the count carries the
// clock, and less than half a symbol at 200 ppm before.
void SgDemodHcpm::MoveTimings(size_t restartingSlot, int samples) {
    const int radio = slots_[restartingSlot].delayAtFrameStart;
    for (SlotRadio& slot : slots_) {
        slot.delaySamples -= slot.heardSyncInFrame ? samples : radio;
        slot.delayAtFrameStart = slot.delaySamples;
        slot.heardSyncInFrame = false;
    }
}

void SgDemodHcpm::ForgetTimings() {
    for (SlotRadio& slot : slots_) {
        slot.delaySamples = 0;
        slot.delayAtFrameStart = 0;
        slot.known = false;
        slot.heardSyncInFrame = false;
    }
}

void SgDemodHcpm::DetectSymbols(size_t slot, std::span<const float, kBurstSymbols> samples,
                                std::span<uint8_t, kBurstBits> bits) {
    std::array<uint8_t, kBurstSymbols> dibits{};
    slots_[slot].detector.Run(samples, dibits);
    WriteBits(dibits, bits);
}

double SgDemodHcpm::Misfit(size_t slot, std::span<const float, kBurstSymbols> samples) {
    std::array<uint8_t, kBurstSymbols> dibits{};
    return slots_[slot].detector.Run(samples.first(kSymbolsWithCarrier), dibits);
}

// A MAC burst's sync follows the ramp; a voice burst has none there. The fit alone could be fooled by a voice
// burst that happens to resemble the sync, so the burst decided with it must also hold the sync's symbols.
bool SgDemodHcpm::FitToBurstSync(size_t slot, std::span<const float, kBurstSymbols> samples,
                                 std::span<uint8_t, kBurstBits> bits) {
    SlotRadio& state = slots_[slot];
    const SyncFit fit = FitSync(SyncSamplesOf(samples));
    const double ratio = fit.scale / ScaleOf(state.levels);
    if (!(fit.misfit <= kMaxSyncMisfit) || !(ratio <= kMaxScaleRatio && ratio >= 1 / kMaxScaleRatio)) {
        return false;
    }
    // The slot's own levels judge the sync best. They may be another radio's, though, and then a fit judges
    // it; but a fit to the sync's own symbols leans toward them, so that a symbol sent wrong looks less
    // wrong, and the burst is decided again with a fit to what the first decided.
    std::array<uint8_t, kBurstSymbols> dibits{};
    int errors = SyncErrors(DecideSync(state.detector, samples, dibits));
    if (errors > kToleratedSyncErrors) {
        const SyncSymbols decided = DecideSync(fit, samples, dibits);
        if (const SyncFit refit = FitSync(SyncSamplesOf(samples), decided); refit.scale > 0) {
            errors = SyncErrors(DecideSync(refit, samples, dibits));
        }
    }
    if (errors > kToleratedSyncErrors) {
        return false;
    }
    DecideSync(fit, samples, dibits);
    state.SetLevels({static_cast<float>(fit.offset), static_cast<float>(2 * fit.scale),
                     static_cast<float>(-2 * fit.scale)});
    WriteBits(dibits, bits);
    return true;
}

void SgDemodHcpm::MeasureLevels(std::span<const float> samples) {
    auto& [mean, upper, lower] = candidate_;
    mean = std::accumulate(samples.begin(), samples.end(), 0.0f) / static_cast<float>(samples.size());

    float sumAbove = 0;
    float sumBelow = 0;
    size_t countAbove = 0;
    for (const float sample : samples) {
        (sample > mean ? sumAbove : sumBelow) += sample - mean;
        countAbove += sample > mean;
    }
    if (countAbove > 0 && countAbove < samples.size()) {
        upper = sumAbove / static_cast<float>(countAbove);
        lower = sumBelow / static_cast<float>(samples.size() - countAbove);
    }
}

// Slices with the candidate levels, and notes how far each sample that should be 0 lies from the mean.
int SgDemodHcpm::Slice(float value) {
    const auto [mean, upper, lower] = candidate_;
    const float deviation = value - mean;
    if (deviation > upper) {
        return +3;
    }
    if (deviation < lower) {
        return -3;
    }
    deviations_.push_back(std::abs(deviation));
    return 0;
}

void SgDemodHcpm::UpdateQuality() {
    const auto [mean, upper, lower] = candidate_;
    quality_ = SyncQuality(deviations_, 0, upper);
    if (quality_ > 0) {
        SetLevels(candidate_);
    }
}
