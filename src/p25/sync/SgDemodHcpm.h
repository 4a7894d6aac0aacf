// The demodulator of the Phase 2 inbound signal. It learns its levels from the sync of a MAC burst, and
// decides whole bursts with a sequence detector.
#pragma once

#include <vector>

#include "p25/sync/HcpmMlse.h"
#include "p25/sync/ISgDemod.h"

// Its levels are the signal's mean, and the average distances from it above (positive) and below (negative).
class SgDemodHcpm final : public ISgDemod {
public:
    static constexpr size_t kBurstSymbols = 180;

    // Knows the inbound sync only, and does not look at the pattern.
    bool TrainOnSync(const float* p, SyncPattern pattern, int samplesPerSymbol) override;
    float Quality() const override { return quality_; }
    DecisionLevels GetLevels() const override { return levels_; }
    void SetLevels(const DecisionLevels& levels) override;
    // The sequence detector wants its samples between the symbols, not on them.
    int SyncOffset() const override { return 5; }

    // From one sample for each symbol to two bits, one in a byte.
    void DetectSymbols(std::span<const float, kBurstSymbols> samples,
                       std::span<uint8_t, 2 * kBurstSymbols> bits);
    // How badly the likeliest symbols explain the first samples of a burst: least at the right sampling
    // instants.
    double Misfit(std::span<const float> samples);
    // When the burst's detected symbols hold the sync where a MAC burst has it, fits the detector's scale and
    // offset to those samples and the sync's true symbols. True when it did.
    bool FitToBurstSync(std::span<const float, kBurstSymbols> samples,
                        std::span<const uint8_t, 2 * kBurstSymbols> bits);

private:
    void MeasureLevels(std::span<const float> samples);
    int Slice(float value);
    void UpdateQuality();

    DecisionLevels levels_ = {0, 1, 2};
    DecisionLevels candidate_{};
    float quality_ = 0;
    std::vector<float> deviations_ = std::vector<float>(kLongestSyncSymbols);
    HcpmMlse sequenceDetector_;
};
