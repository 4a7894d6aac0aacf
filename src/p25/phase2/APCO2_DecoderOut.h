// Phase 2 as a base station sends it: a continuous four-level signal. Every superframe is found anew, from
// its first sync word and the I-ISCH one burst before that.
#pragma once

#include "p25/phase2/APCO2_BaseDecoder.h"
#include "p25/sync/SgDemod4Fsk.h"

class APCO2_DecoderOut final : public APCO2_BaseDecoder {
public:
    explicit APCO2_DecoderOut(DecoderOwner& owner);

    DecoderKind Kind() const override { return DecoderKind::Phase2Outbound; }

private:
    void OnSync(const SyncDetector& detector, const float* p) override;
    void OnFrameComplete() override;
    uint64_t ScramblingSeed(const NetIds& ids) const override;
    BurstReading ReadBurst(int slot, const BurstWindow& window, BurstBits& bits) override;
    // One base station sends both, timed by the frame's own sync.
    bool KnowsSlot(int /*slot*/) const override { return true; }

    void ReadIsch();

    SgDemod4Fsk demodulator_;
    bool locked_ = false;  // the frame buffer begins where a superframe does
};
