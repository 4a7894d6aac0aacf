#include "p25/sync/SgDemodHcpm.h"

#include <cmath>
#include <numeric>

#include "p25/sync/SyncPatterns.h"
#include "p25/sync/SyncQuality.h"

namespace {

// The signal half a symbol before each symbol of the sync: 0 between symbols of opposite sign.
constexpr std::array<int, 22> kSyncBetweenSymbols = {0, +3, 0,  -3, 0, +3, +3, 0,  0,  0,  -3,
                                                     0, +3, +3, +3, 0, 0,  0,  -3, -3, -3, -3};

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
    levels_ = levels;
    const auto [mean, upper, lower] = levels;
    sequenceDetector_.BuildTable((upper - lower) * 0.25, mean);
}

void SgDemodHcpm::DetectSymbols(std::span<const float, kBurstSymbols> samples,
                                std::span<uint8_t, 2 * kBurstSymbols> bits) {
    std::array<uint8_t, kBurstSymbols> dibits{};
    sequenceDetector_.Run(samples, dibits);
    for (size_t i = 0; i < dibits.size(); ++i) {
        bits[2 * i] = dibits[i] >> 1;
        bits[2 * i + 1] = dibits[i] & 1;
    }
}

double SgDemodHcpm::Misfit(std::span<const float> samples) {
    std::array<uint8_t, kBurstSymbols> dibits{};
    return sequenceDetector_.Run(samples, dibits);
}

// A MAC burst's sync follows the ramp; a voice burst has none there.
bool SgDemodHcpm::FitToBurstSync(std::span<const float, kBurstSymbols> samples,
                                 std::span<const uint8_t, 2 * kBurstSymbols> bits) {
    constexpr size_t kSyncFirstSymbol = 6;  // after the ramp
    // A state's dibit is its symbol's.
    const auto symbolAt = [&](size_t t) { return kSymbolOfDibit[bits[2 * t] << 1 | bits[2 * t + 1]]; };
    // The sequence detector takes the sync's first symbol for the ramp's last, so the check begins after it,
    // at every level alike.
    int errors = 0;
    for (size_t k = HcpmMlse::kRampSymbols - kSyncFirstSymbol; k < kPhase2InboundSync.size(); ++k) {
        errors += symbolAt(kSyncFirstSymbol + k) != kPhase2InboundSync[k];
    }
    if (errors > kToleratedSyncErrors) {
        return false;
    }

    // Each sample is scale x (the sum of its two symbols) / 2 + offset, fitted by least squares.
    double sumU = 0;
    double sumX = 0;
    double sumUu = 0;
    double sumUx = 0;
    const size_t count = kPhase2InboundSync.size() - 1;
    for (size_t k = 1; k <= count; ++k) {
        const double u = (kPhase2InboundSync[k - 1] + kPhase2InboundSync[k]) / 2.0;
        const double x = samples[kSyncFirstSymbol + k];
        sumU += u;
        sumX += x;
        sumUu += u * u;
        sumUx += u * x;
    }
    const double n = static_cast<double>(count);
    const double scale = (n * sumUx - sumU * sumX) / (n * sumUu - sumU * sumU);
    if (!(scale > 0)) {
        return false;
    }
    const double offset = (sumX - scale * sumU) / n;
    SetLevels({static_cast<float>(offset), static_cast<float>(2 * scale), static_cast<float>(-2 * scale)});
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
