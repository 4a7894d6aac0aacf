#include "OffAirTruth.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "IdealReceiver.h"
#include "p25/OffAirAudio.h"
#include "p25/sync/SyncPatterns.h"
#include "transmitter/Phase1.h"

namespace {

constexpr uint32_t kSymbolRateHz = 4800;
constexpr double kNominalSamplesPerSymbol = static_cast<double>(kRecordingRateHz) / kSymbolRateHz;
constexpr size_t kSyncSymbols = kPhase1Sync.size();
constexpr size_t kLduSymbols = 864;
// The instants are found through the filter that is the ideal's best on the test transmitter's signal. All
// the filters are free of delay, so the same instants serve each.
constexpr ReceiveFilter kTimingFilter = ReceiveFilter::ZeroIsi;
// The best start of an LDU is sought within half a symbol of where its sync matched best, in steps of
// this share of a sample.
constexpr double kPhaseStepSamples = 0.05;
// Two LDUs belong to one call when the second begins within this many symbols of an LDU's length after
// the first.
constexpr double kSameCallSymbols = 2;
constexpr int kClockPasses = 2;
// The network ID's symbols, without the status symbol among them, and where its DUID lies.
constexpr size_t kNetworkIdEnd = 57;
constexpr size_t kNetworkIdStatus = 35;
constexpr size_t kDuidBit = 12;
constexpr size_t kDuidBits = 4;

// The clean audio through the timing filter, at each sample and, by straight lines, between them.
class Filtered {
public:
    explicit Filtered(std::span<const float> audio) {
        std::vector<double> times(audio.size());
        for (size_t i = 0; i < times.size(); ++i) {
            times[i] = static_cast<double>(i);
        }
        values_ = SampleAt(audio, times, tx::Modulation::C4fm, {.rateHz = kRecordingRateHz}, kTimingFilter,
                           kPhase1InputFilter);
    }

    std::span<const float> Values() const { return values_; }

    std::vector<float> At(double start, double samplesPerSymbol, size_t count) const {
        std::vector<float> out;
        for (size_t n = 0; n < count; ++n) {
            const double time = start + static_cast<double>(n) * samplesPerSymbol;
            const auto before = static_cast<size_t>(time);
            out.push_back(before + 1 < values_.size()
                              ? std::lerp(values_[before], values_[before + 1],
                                          static_cast<float>(time - static_cast<double>(before)))
                              : 0.0f);
        }
        return out;
    }

private:
    std::vector<float> values_;
};

// Where the sync's first symbol lies to the nearest sample, for every sync in the audio.
std::vector<size_t> FindSyncs(std::span<const float> values) {
    const auto step = static_cast<size_t>(kNominalSamplesPerSymbol);
    const size_t syncSamples = kSyncSymbols * step;
    std::vector<size_t> syncs;
    for (size_t at = 0; at + syncSamples < values.size(); ++at) {
        if (SyncLikeness(values, at, step) < kSyncFound) {
            continue;
        }
        size_t best = at;
        for (size_t near = at; near < at + step && near + syncSamples < values.size(); ++near) {
            best = SyncLikeness(values, near, step) > SyncLikeness(values, best, step) ? near : best;
        }
        syncs.push_back(best);
        at = best + syncSamples;  // the next sync is at least a frame away
    }
    return syncs;
}

// How far the frame's values lie from the levels they are sliced to, as a share of the levels' spacing.
double Spread(std::span<const float> values) {
    const std::array<int8_t, kSyncSymbols> sync = Phase1SyncSymbols();
    const SyncSlicer slicer(values.first(kSyncSymbols), sync);
    const double spacing = slicer.Level(3) - slicer.Level(1);
    double sum = 0;
    for (const float value : values) {
        const double error = (value - slicer.Level(slicer.Slice(value))) / spacing;
        sum += error * error;
    }
    return sum;
}

// The start, within half a symbol of `near`, at which the frame's eye is most open.
double BestStart(const Filtered& filtered, double near, double samplesPerSymbol) {
    double best = near;
    double bestSpread = INFINITY;
    const double half = samplesPerSymbol / 2;
    for (double start = near - half; start <= near + half; start += kPhaseStepSamples) {
        const double spread = Spread(filtered.At(start, samplesPerSymbol, kLduSymbols));
        if (spread < bestSpread) {
            best = start;
            bestSpread = spread;
        }
    }
    return best;
}

tx::Duid DuidAt(const Filtered& filtered, double start, double samplesPerSymbol) {
    const std::vector<float> values = filtered.At(start, samplesPerSymbol, kNetworkIdEnd);
    const std::array<int8_t, kSyncSymbols> sync = Phase1SyncSymbols();
    const SyncSlicer slicer(std::span<const float>(values).first(kSyncSymbols), sync);
    tx::Symbols networkId;
    for (size_t n = kSyncSymbols; n < kNetworkIdEnd; ++n) {
        if (n != kNetworkIdStatus) {
            networkId.push_back(slicer.Slice(values[n]));
        }
    }
    return static_cast<tx::Duid>(tx::ReadField(tx::ToBits(networkId), kDuidBit, kDuidBits));
}

struct Start {
    double sample;
    size_t call;
};

// The LDUs' starts, each call with its own symbol clock: the spacing of its first and last LDU over the
// symbols between them. Each pass finds the starts with the clock of the pass before.
std::vector<Start> LduStarts(const Filtered& filtered, std::vector<double>& samplesPerSymbol) {
    std::vector<double> coarse;
    for (const size_t sync : FindSyncs(filtered.Values())) {
        const tx::Duid duid = DuidAt(filtered, static_cast<double>(sync), kNominalSamplesPerSymbol);
        if ((duid == tx::Duid::Ldu1 || duid == tx::Duid::Ldu2) &&
            static_cast<double>(sync) + kLduSymbols * kNominalSamplesPerSymbol <
                static_cast<double>(filtered.Values().size())) {
            coarse.push_back(static_cast<double>(sync));
        }
    }
    std::vector<Start> starts;
    for (int pass = 0; pass < kClockPasses; ++pass) {
        starts.clear();
        for (const double near : coarse) {
            const bool sameCall = !starts.empty() && std::abs(near - starts.back().sample -
                                                              kLduSymbols * kNominalSamplesPerSymbol) <
                                                         kSameCallSymbols * kNominalSamplesPerSymbol;
            const size_t call = starts.empty() ? 0 : starts.back().call + (sameCall ? 0 : 1);
            const double clock =
                call < samplesPerSymbol.size() ? samplesPerSymbol[call] : kNominalSamplesPerSymbol;
            starts.push_back({BestStart(filtered, near, clock), call});
        }
        samplesPerSymbol.assign(starts.empty() ? 0 : starts.back().call + 1, kNominalSamplesPerSymbol);
        for (size_t first = 0, last = 0; first < starts.size(); first = last + 1) {
            last = first;
            while (last + 1 < starts.size() && starts[last + 1].call == starts[first].call) {
                ++last;
            }
            if (last > first) {
                samplesPerSymbol[starts[first].call] = (starts[last].sample - starts[first].sample) /
                                                       static_cast<double>((last - first) * kLduSymbols);
            }
        }
    }
    return starts;
}

}  // namespace

std::array<int8_t, 24> Phase1SyncSymbols() {
    std::array<int8_t, kSyncSymbols> symbols{};
    for (size_t k = 0; k < kSyncSymbols; ++k) {
        symbols[k] = static_cast<int8_t>(kPhase1Sync[k]);
    }
    return symbols;
}

double SyncLikeness(std::span<const float> values, size_t first, size_t step) {
    const auto symbol = [&](size_t k) { return values[first + k * step]; };
    double mean = 0;
    for (size_t k = 0; k < kSyncSymbols; ++k) {
        mean += symbol(k) / static_cast<double>(kSyncSymbols);
    }
    double likeness = 0;
    double energy = 0;
    for (size_t k = 0; k < kSyncSymbols; ++k) {
        likeness += (kPhase1Sync[k] > 0 ? 1 : -1) * (symbol(k) - mean);
        energy += (symbol(k) - mean) * (symbol(k) - mean);
    }
    return energy > 0 ? likeness / std::sqrt(energy * static_cast<double>(kSyncSymbols)) : 0;
}

OffAirTruth FindOffAirTruth(std::span<const float> clean) {
    const Filtered filtered(clean);
    OffAirTruth truth;
    const std::array<int8_t, kSyncSymbols> sync = Phase1SyncSymbols();
    for (const Start& start : LduStarts(filtered, truth.samplesPerSymbol)) {
        const double clock = truth.samplesPerSymbol[start.call];
        OffAirLdu ldu;
        for (size_t n = 0; n < kLduSymbols; ++n) {
            ldu.symbolTimes.push_back(start.sample + static_cast<double>(n) * clock);
        }
        for (IdealVoiceFrame& frame : IdealLduVoice(filtered.At(start.sample, clock, kLduSymbols), sync)) {
            truth.bitsCorrected += frame.bitsChanged;
            ldu.voice.push_back(std::move(frame.bits));
        }
        truth.ldus.push_back(std::move(ldu));
    }
    return truth;
}
