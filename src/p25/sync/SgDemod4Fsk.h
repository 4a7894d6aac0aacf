// The four-level slicer of Phase 1 and of the Phase 2 outbound signal. It learns its levels from every sync.
#pragma once

#include <vector>

#include "p25/sync/ISgDemod.h"

// A symbol's code is its dibit: 0 for +1, 1 for +3, 2 for -1, 3 for -3.
class SgDemod4Fsk final : public ISgDemod {
public:
    bool TrainOnSync(const float* p, SyncPattern pattern, int samplesPerSymbol) override;
    float Quality() const override { return quality_; }
    DecisionLevels GetLevels() const override { return levels_; }
    void SetLevels(const DecisionLevels& levels) override { levels_ = levels; }
    int SyncOffset() const override { return 0; }

    // One code for each value.
    void SliceSymbols(std::span<uint8_t> codes, std::span<const float> values) const;
    // Two bits for each value, one in a byte, the dibit's high bit first.
    void SliceDibits(std::span<uint8_t> bits, std::span<const float> values) const;
    // The sum of the squared distances from the values to the symbols that they slice to.
    double Misfit(std::span<const float> values) const;

private:
    using SymbolMask = std::array<bool, kLongestSyncSymbols>;
    void MeasureLevels(const float* first, SyncPattern pattern, int samplesPerSymbol,
                       const SymbolMask& leftOut);
    int Slice(float value) const;
    void UpdateQuality();
    uint8_t Code(float value) const;

    DecisionLevels levels_{};
    DecisionLevels candidate_{};
    float quality_ = 0;
    std::vector<float> deviations_ = std::vector<float>(kLongestSyncSymbols);
};
