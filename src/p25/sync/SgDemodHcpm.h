// The demodulator of the Phase 2 inbound signal. It learns its levels from the sync of a MAC burst, and
// decides whole bursts with a sequence detector.
#pragma once

#include <vector>

#include "p25/sync/HcpmMlse.h"
#include "p25/sync/ISgDemod.h"

// Its levels are the signal's mean, and the average distances from it above (positive) and below (negative).
// Each time slot is sent by a radio of its own, with its own deviation and tuning, so each slot keeps levels
// of its own, learnt from its own bursts' syncs.
class SgDemodHcpm final : public ISgDemod {
public:
    static constexpr size_t kBurstSymbols = 180;
    static constexpr size_t kSlots = 2;

    // Knows the inbound sync only, and does not look at the pattern.
    bool TrainOnSync(const float* p, SyncPattern pattern, int samplesPerSymbol) override;
    float Quality() const override { return quality_; }
    // The selected slot's.
    DecisionLevels GetLevels() const override { return levels_[slot_]; }
    // A new sync knows nothing of either slot's radio but what it shows, so every slot takes them.
    void SetLevels(const DecisionLevels& levels) override;

    // The slot whose levels decide, and are learnt, from here on.
    void SelectSlot(size_t slot) { slot_ = slot; }
    // The sequence detector wants its samples between the symbols, not on them.
    int SyncOffset() const override { return 5; }

    // From one sample for each symbol to two bits, one in a byte.
    void DetectSymbols(std::span<const float, kBurstSymbols> samples,
                       std::span<uint8_t, 2 * kBurstSymbols> bits);
    // How badly the likeliest symbols explain the first samples of a burst: least at the right sampling
    // instants.
    double Misfit(std::span<const float> samples);
    // How badly the sync of a MAC burst, at its place, explains the burst's samples, as the r.m.s. error of
    // the best scale and offset against that scale. Infinite where the burst cannot be holding one. It needs
    // no levels, so it times a slot's sync even when the slot's levels are another radio's.
    static double SyncMisfit(std::span<const float, kBurstSymbols> samples);
    // When the burst holds the sync where a MAC burst has it, the selected slot takes the scale and offset
    // fitted to the sync, and `bits` are the burst decided with them. True when it did; otherwise the slot's
    // levels stay as they were, and so do `bits`.
    bool FitToBurstSync(std::span<const float, kBurstSymbols> samples,
                        std::span<uint8_t, 2 * kBurstSymbols> bits);

private:
    void MeasureLevels(std::span<const float> samples);
    int Slice(float value);
    void UpdateQuality();

    void SetSlotLevels(size_t slot, const DecisionLevels& levels);

    std::array<DecisionLevels, kSlots> levels_ = {DecisionLevels{0, 1, 2}, DecisionLevels{0, 1, 2}};
    DecisionLevels candidate_{};
    float quality_ = 0;
    std::vector<float> deviations_ = std::vector<float>(kLongestSyncSymbols);
    std::array<HcpmMlse, kSlots> sequenceDetectors_;
    size_t slot_ = 0;
};
