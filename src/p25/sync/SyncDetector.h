// Finds a sync word in the 96 kHz signal. Around a sync, the signs of the samples match the word for a run of
// consecutive positions; when the run ends, the position on which the demodulator trains best is chosen.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "p25/sync/ISgDemod.h"

// Test and Find look back from each position by up to the sync's length and one and a half symbols.
class SyncDetector {
public:
    // The demodulator and the pattern must outlive the detector.
    SyncDetector(ISgDemod& demodulator, SyncPattern pattern, int samplesPerSymbol);

    // Takes the next position of the stream. True when a sync has just ended.
    bool Test(const float* p);
    // Decides exactly as Test on each position in turn would, but skips most of them. Returns the index at
    // which it fired.
    std::optional<int> Find(const float* samples, int count);
    void Reset();

    // From where the detector fired back to the first symbol after the sync, in samples.
    int PositionCorrection() const { return positionCorrection_; }
    // Of the last sync, 0 to 100.
    int Quality() const { return quality_; }

private:
    bool Matches(const float* p) const;
    bool TrainOnRun(const float* runEnd, int run);

    ISgDemod* demodulator_;
    SyncPattern pattern_;
    int samplesPerSymbol_;
    std::vector<std::pair<int, int>> highLowOffsets_;  // from a position to a +3 and to a -3 of its sync
    int run_ = 0;
    int positionCorrection_ = 0;
    int quality_ = 0;
};

struct SyncHit {
    int position;  // of the first symbol after the sync; negative when it lies before the samples searched
    const SyncDetector* detector;
};

// Each detector is tried on all the samples before the next one is.
std::optional<SyncHit> SyncSearch(std::span<SyncDetector> detectors, const float* samples, int count);
