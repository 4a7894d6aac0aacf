// What the sync search needs of a demodulator: learning the decision levels from a sync word.
#pragma once

#include <array>
#include <cstdint>
#include <span>

// A sync word as symbols, each +3 or -3.
using SyncPattern = std::span<const int16_t>;
inline constexpr size_t kLongestSyncSymbols = 24;

// Noise pushes a sync symbol across a threshold about as often as a data symbol. The frame's codes mend the
// data, so a four-level sync with this many symbols that slice wrong still trains; their distance from the
// middle counts against its quality. (The inbound search tolerates none; see SgDemodHcpm.)
inline constexpr int kToleratedSyncErrors = 2;

// The symbol that each dibit stands for: the codes of both demodulators are dibits.
inline constexpr std::array<int16_t, 4> kSymbolOfDibit = {+1, +3, -1, -3};

// Middle, upper and lower, in the signal's own units.
using DecisionLevels = std::array<float, 3>;

class ISgDemod {
public:
    virtual ~ISgDemod() = default;

    // Learns the levels from the sync whose last symbol lies one symbol period before `p`. False when too
    // many of the samples do not slice back to the sync.
    virtual bool TrainOnSync(const float* p, SyncPattern pattern, int samplesPerSymbol) = 0;
    // Of the last training, 0 to 100. A training of quality 0 leaves the levels as they were.
    virtual float Quality() const = 0;

    virtual DecisionLevels GetLevels() const = 0;
    virtual void SetLevels(const DecisionLevels& levels) = 0;

    // Samples by which the best sync position is moved back; less than a symbol period.
    virtual int SyncOffset() const = 0;
};
