#include "p25/sync/SyncDetector.h"

#include <algorithm>

namespace {

// The eye is barely open at the ends of a run, so no training is tried there.
constexpr int kSkippedAtRunStart = 2;
constexpr int kSkippedAtRunEnd = 4;
// The shortest run with a position to train on. Noise breaks a sync's run into pieces, and one of them may
// still hold the position at which the sync trains.
constexpr int kShortestRun = kSkippedAtRunStart + kSkippedAtRunEnd + 1;

}  // namespace

SyncDetector::SyncDetector(ISgDemod& demodulator, SyncPattern pattern, int samplesPerSymbol)
    : demodulator_(&demodulator), pattern_(pattern), samplesPerSymbol_(samplesPerSymbol) {
    std::vector<int> highs;
    std::vector<int> lows;
    int offset = -static_cast<int>(pattern.size()) * samplesPerSymbol;
    for (const int16_t symbol : pattern) {
        (symbol > 0 ? highs : lows).push_back(offset);
        offset += samplesPerSymbol;
    }
    for (size_t i = 0; i < std::min(highs.size(), lows.size()); ++i) {
        highLowOffsets_.emplace_back(highs[i], lows[i]);
    }
}

bool SyncDetector::Test(const float* p) {
    if (Matches(p)) {
        ++run_;
        return false;
    }
    const int run = std::exchange(run_, 0);
    return run >= kShortestRun && run <= samplesPerSymbol_ && TrainOnRun(p, run);
}

std::optional<int> SyncDetector::Find(const float* samples, int count) {
    constexpr int kLastOfShortestRun = kShortestRun - 1;
    for (int i = 0; i < count; ++i) {
        // No run that counts fits before a mismatch that far ahead.
        if (run_ == 0 && i + kLastOfShortestRun < count && !Matches(samples + i + kLastOfShortestRun)) {
            i += kLastOfShortestRun;
        } else if (Test(samples + i)) {
            return i;
        }
    }
    return std::nullopt;
}

void SyncDetector::Reset() {
    run_ = 0;
    positionCorrection_ = 0;
}

// A match has every +3 above the mean of the sync's samples, and no -3.
bool SyncDetector::Matches(const float* p) const {
    // So each +3 lies above each -3, which noise fails long before the mean is needed.
    for (const auto& [high, low] : highLowOffsets_) {
        if (!(p[high] > p[low])) {
            return false;
        }
    }

    const float* const first = p - std::ssize(pattern_) * samplesPerSymbol_;
    float sum = 0;
    for (const float* sample = first; sample != p; sample += samplesPerSymbol_) {
        sum += *sample;
    }
    const float mean = sum / static_cast<float>(pattern_.size());

    const float* sample = first;
    for (const int16_t symbol : pattern_) {
        if ((*sample > mean) != (symbol > 0)) {
            return false;
        }
        sample += samplesPerSymbol_;
    }
    return true;
}

bool SyncDetector::TrainOnRun(const float* runEnd, int run) {
    float bestQuality = 0;
    int bestDistance = 0;
    DecisionLevels bestLevels{};
    for (int distance = run - kSkippedAtRunStart; distance > kSkippedAtRunEnd; --distance) {
        if (demodulator_->TrainOnSync(runEnd - distance, pattern_, samplesPerSymbol_) &&
            demodulator_->Quality() > bestQuality) {
            bestQuality = demodulator_->Quality();
            bestDistance = distance;
            bestLevels = demodulator_->GetLevels();
        }
    }
    if (bestDistance == 0) {
        return false;
    }
    demodulator_->SetLevels(bestLevels);
    positionCorrection_ = bestDistance + demodulator_->SyncOffset();
    quality_ = static_cast<int>(bestQuality);
    return true;
}

std::optional<SyncHit> SyncSearch(std::span<SyncDetector> detectors, const float* samples, int count) {
    for (SyncDetector& detector : detectors) {
        if (const std::optional<int> index = detector.Find(samples, count)) {
            return SyncHit{*index - detector.PositionCorrection(), &detector};
        }
    }
    return std::nullopt;
}
