// Phase 2 as subscriber radios send it: H-CPM bursts, of which only those with a MAC PDU hold a sync. A SACCH
// marks the end of a superframe; from there on the decoder counts its way along for as long as MAC PDUs
// decode, its count carrying the receiver's clock (FrameClock).
#pragma once

#include "p25/phase2/APCO2_BaseDecoder.h"
#include "p25/phase2/FrameClock.h"
#include "p25/phase2/SgDemodHcpm.h"

class APCO2_DecoderIn final : public APCO2_BaseDecoder {
public:
    explicit APCO2_DecoderIn(DecoderOwner& owner);

    DecoderKind Kind() const override { return DecoderKind::Phase2Inbound; }
    // For the benchmarks: the bursts of time slot `slot` (0 or 1) in which a sync was taken, in superframes
    // read where the frame was locked, so that each burst's slot was known.
    size_t SyncsTaken(int slot) const { return lockedSyncs_[static_cast<size_t>(slot)]; }

private:
    void ResetFrame() override;
    void Reconfigure() override;
    void OnSync(const SyncDetector& detector, const float* p) override;
    void OnFrameComplete() override;
    uint64_t ScramblingSeed(const NetIds& ids) const override;
    int CarriedSamples(int burst) const override { return clock_.CarriedSamples(burst); }
    BurstReading ReadBurst(int slot, const BurstWindow& window, BurstBits& bits) override;
    bool KnowsSlot(int slot) const override;

    void Align();
    bool IsAligned() const;
    void ShiftOneBurst();
    void ProcessAndContinue();

    SgDemodHcpm demodulator_;
    FrameClock clock_;
    bool locked_ = false;  // the frame buffer begins where a superframe does
    std::array<size_t, SgDemodHcpm::kSlots> lockedSyncs_{};
};
