#include "p25/sync/SgDemod4Fsk.h"

#include <algorithm>
#include <cmath>

#include "p25/sync/SyncQuality.h"

namespace {

enum : uint8_t { kPlusOne = 0, kPlusThree = 1, kMinusOne = 2, kMinusThree = 3 };

// Of the sync symbols sent as `symbol` and not marked in `leftOut`.
float MeanOfSymbol(int symbol, const float* sample, SyncPattern pattern, int samplesPerSymbol,
                   std::span<const bool> leftOut) {
    float sum = 0;
    int count = 0;
    for (size_t k = 0; k < pattern.size(); ++k, sample += samplesPerSymbol) {
        if (pattern[k] == symbol && !leftOut[k]) {
            sum += *sample;
            ++count;
        }
    }
    return count > 0 ? sum / static_cast<float>(count) : 0;
}

}  // namespace

// The symbols that slice wrong are judged with levels from all of them, and then left out of the levels: a +3
// that noise pushed below the upper threshold would pull the thresholds toward the middle.
bool SgDemod4Fsk::TrainOnSync(const float* p, SyncPattern pattern, int samplesPerSymbol) {
    const float* const first = p - std::ssize(pattern) * samplesPerSymbol;
    quality_ = 0;
    const auto sample = [&](size_t k) { return first[static_cast<ptrdiff_t>(k) * samplesPerSymbol]; };
    SymbolMask wrong{};
    MeasureLevels(first, pattern, samplesPerSymbol, wrong);
    int errors = 0;
    for (size_t k = 0; k < pattern.size(); ++k) {
        if (Slice(sample(k)) != pattern[k]) {
            wrong[k] = true;
            if (++errors > kToleratedSyncErrors) {
                return false;
            }
        }
    }
    if (errors > 0) {
        MeasureLevels(first, pattern, samplesPerSymbol, wrong);
    }
    // Every sync symbol's distance from the middle counts against the quality, those that sliced wrong too.
    deviations_.clear();
    for (size_t k = 0; k < pattern.size(); ++k) {
        deviations_.push_back(std::abs(sample(k) - candidate_[0]));
    }
    UpdateQuality();
    return true;
}

void SgDemod4Fsk::SliceSymbols(std::span<uint8_t> codes, std::span<const float> values) const {
    std::ranges::transform(values, codes.begin(), [this](float value) { return Code(value); });
}

void SgDemod4Fsk::SliceDibits(std::span<uint8_t> bits, std::span<const float> values) const {
    for (size_t i = 0; i < values.size(); ++i) {
        const uint8_t code = Code(values[i]);
        bits[2 * i] = code >> 1;
        bits[2 * i + 1] = code & 1;
    }
}

double SgDemod4Fsk::Misfit(std::span<const float> values) const {
    const auto [middle, upper, lower] = levels_;
    const float unit = (upper - lower) / 4;  // the outer thresholds lie at +2 and -2
    double sum = 0;
    for (const float value : values) {
        const double error = value - middle - kSymbolOfDibit[Code(value)] * unit;
        sum += error * error;
    }
    return sum;
}

// A sync holds the outer symbols only. The outer thresholds lie a sixth of their distance inside them.
void SgDemod4Fsk::MeasureLevels(const float* first, SyncPattern pattern, int samplesPerSymbol,
                                const SymbolMask& leftOut) {
    const float high = MeanOfSymbol(+3, first, pattern, samplesPerSymbol, leftOut);
    const float low = MeanOfSymbol(-3, first, pattern, samplesPerSymbol, leftOut);
    const float distance = high - low;
    candidate_ = {high - distance * 0.5f, high - distance / 6, low + distance / 6};
}

// Slices with the candidate levels.
int SgDemod4Fsk::Slice(float value) const {
    const auto [middle, upper, lower] = candidate_;
    const int sign = value > middle ? +1 : -1;
    const bool outer = sign > 0 ? value > upper : value < lower;
    return outer ? 3 * sign : sign;
}

void SgDemod4Fsk::UpdateQuality() {
    const auto [middle, upper, lower] = candidate_;
    quality_ = SyncQuality(deviations_, middle, upper);
    if (quality_ > 0) {
        levels_ = candidate_;
    }
}

uint8_t SgDemod4Fsk::Code(float value) const {
    const auto [middle, upper, lower] = levels_;
    if (value > middle) {
        return value > upper ? kPlusThree : kPlusOne;
    }
    return value > lower ? kMinusOne : kMinusThree;
}
