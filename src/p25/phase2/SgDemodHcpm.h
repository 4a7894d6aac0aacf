// The demodulator of the Phase 2 inbound signal. It learns its levels from the sync of a MAC burst, times
// each burst, and decides whole bursts with a sequence detector.
#pragma once

#include <algorithm>
#include <vector>

#include "p25/phase2/BurstWindow.h"
#include "p25/phase2/HcpmMlse.h"
#include "p25/sync/ISgDemod.h"

// Levels are the signal's mean, and the average distances from it above (positive) and below (negative).
// Each time slot is sent by a radio of its own, with its own deviation, tuning and delay, so each slot keeps
// levels and a timing of its own, learnt from its own bursts' syncs.
class SgDemodHcpm final : public ISgDemod {
public:
    static constexpr size_t kSlots = 2;
    // A MAC burst is found wherever its sync lies within so many symbols of where the frame's count puts it,
    // whatever radio sent the slot's last one: the next call may come from another radio, at another
    // distance. Five symbols (833 us) span 250 km of path, more than the round trip of any cell, and a burst
    // read so far from its count still reads no payload beyond the frame.
    static constexpr int kReachSymbols = 5;

    // Knows the inbound sync only, and does not look at the pattern.
    bool TrainOnSync(const float* p, SyncPattern pattern, int samplesPerSymbol) override;
    float Quality() const override { return quality_; }
    // Those of the last sync that the search took.
    DecisionLevels GetLevels() const override { return searchLevels_; }
    // A sync that the search takes knows nothing of either slot's radio but what it shows, so every slot
    // takes them.
    void SetLevels(const DecisionLevels& levels) override;
    // The sequence detector wants its samples between the symbols, not on them.
    int SyncOffset() const override { return 5; }

    // Times one burst of time slot `slot` (0 or 1) and decides it into two bits a symbol, one in a byte. A
    // sync that it finds gives the slot its levels and timing. A burst that carries no signal at all is
    // neither timed nor decided (BurstReading::noSignal).
    BurstReading ReadBurst(size_t slot, const BurstWindow& window, std::span<uint8_t, kBurstBits> bits);

    // The frame now begins where the burst of `restartingSlot` that restarted it says, which came `samples`
    // later than the count put it. Of that, the receiver's clock moved every slot's bursts alike since the
    // frame began, beyond what the count carried; the rest is where the radio that sent that burst lay when
    // the frame began, which may have replaced the slot's last one within the frame. A slot that heard a sync
    // of its own in the frame keeps its distance from that burst; one that heard none moves as the clock
    // moved every burst, not as that radio lies, and so stays where the count puts a radio of its own.
    void MoveTimings(size_t restartingSlot, int samples);
    // The frame now begins elsewhere: what each slot's syncs showed may belong to the other's bursts.
    void ForgetTimings();

    const DecisionLevels& Levels(size_t slot) const { return slots_[slot].levels; }
    int DelaySamples(size_t slot) const { return slots_[slot].delaySamples; }
    // Where the slot's radio lay against the count as the frame in hand began: of a restart on its burst,
    // the share that the radio's place explains.
    int DelayAtFrameStart(size_t slot) const { return slots_[slot].delayAtFrameStart; }
    // Whether the slot heard a sync of its own since the timings were last forgotten: then its levels and
    // timing are those of a radio that sent this slot, not the other slot's. They are its last radio's: a
    // call from another radio is found by its first sync, which moves the slot (BurstReading::movedSlot).
    bool KnowsSlot(size_t slot) const { return slots_[slot].known; }
    // Whether a burst of the frame in hand brought a sync.
    bool HeardSyncInFrame() const { return std::ranges::any_of(slots_, &SlotRadio::heardSyncInFrame); }
    // The bursts of the slot in which a sync was taken, since the demodulator was made; a burst read again
    // counts again.
    size_t SyncsTaken(size_t slot) const { return slots_[slot].syncsTaken; }

    // With the slot's levels.
    void DetectSymbols(size_t slot, std::span<const float, kBurstSymbols> samples,
                       std::span<uint8_t, kBurstBits> bits);
    // How badly the likeliest symbols explain a burst's samples while its carrier is on: least at the right
    // sampling instants.
    double Misfit(size_t slot, std::span<const float, kBurstSymbols> samples);
    // When the burst holds the sync where a MAC burst has it, the slot takes the scale and offset fitted to
    // the sync, and `bits` are the burst decided with them. True when it did; otherwise the slot's levels
    // stay as they were, and so do `bits`.
    bool FitToBurstSync(size_t slot, std::span<const float, kBurstSymbols> samples,
                        std::span<uint8_t, kBurstBits> bits);

private:
    // What the receiver has learnt of the radio that sends one time slot.
    struct SlotRadio {
        DecisionLevels levels{0, 1, 2};
        HcpmMlse detector;  // built for `levels` once a sync has set them, and before that for a scale of 0.5
        int delaySamples = 0;       // later than the frame's count
        int delayAtFrameStart = 0;  // as the frame in hand began, of the radio that sends the slot now
        bool known = false;
        bool heardSyncInFrame = false;  // in the frame in hand
        size_t syncsTaken = 0;

        void SetLevels(const DecisionLevels& levels);
    };

    void MeasureLevels(std::span<const float> samples);
    int Slice(float value);
    void UpdateQuality();

    std::array<SlotRadio, kSlots> slots_;
    DecisionLevels searchLevels_{0, 1, 2};
    DecisionLevels candidate_{};
    float quality_ = 0;
    std::vector<float> deviations_ = std::vector<float>(kLongestSyncSymbols);
};
