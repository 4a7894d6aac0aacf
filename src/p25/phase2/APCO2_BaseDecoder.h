// All that the two directions of Phase 2 share: from the samples of one superframe to voice and call records.
// A direction adds its demodulator, its burst layout and its way of finding where a superframe begins.
#pragma once

#include <bitset>
#include <optional>

#include "p25/SgBaseDecoder.h"
#include "p25/SgFrameBuffer.h"
#include "p25/phase2/BurstLayout.h"
#include "p25/phase2/BurstWindow.h"
#include "p25/phase2/EssAssembler.h"
#include "p25/phase2/MacPdu.h"

class APCO2_BaseDecoder : public SgBaseDecoder {
public:
    void ResetCall() override;
    void GetDiagnostics(DiagBuffer& buffer) const override;

    void SetScramblingSeed(const NetIds& ids) override;
    void SetColorCode(int32_t colorCode) override;
    bool SelectTimeslot(int slot) override;

protected:
    // The frame buffer starts `symbolsToSyncEnd` before the end of a sync. `replaySymbols` as for
    // SgBaseDecoder.
    APCO2_BaseDecoder(DecoderOwner& owner, const InputFilter& input, const BurstLayout& layout,
                      int symbolsToSyncEnd, int replaySymbols = 0);

    void ResetFrame() override;
    void PushSample(float sample) override { frame_.Push(sample); }

    virtual uint64_t ScramblingSeed(const NetIds& ids) const = 0;
    // How many samples later than its place in the superframe, 180 symbols after the one before, the count
    // puts burst `burst`: inbound, as far as the receiver's clock carries it. Outbound, every superframe is
    // found anew by its own sync, and the count carries nothing.
    virtual int CarriedSamples(int /*burst*/) const { return 0; }
    // Times and decides one burst of time slot `slot` (0 or 1).
    virtual BurstReading ReadBurst(int slot, const BurstWindow& window, BurstBits& bits) = 0;
    // Whether the slot's levels and timing are known to be its own, not another radio's.
    virtual bool KnowsSlot(int slot) const = 0;

    SgFrameBuffer& Frame() { return frame_; }
    // Demodulates the frame buffer as one superframe, and reads the type of each burst. `aligned` when the
    // buffer is known to begin where a superframe does, so that its last two bursts are SACCHs.
    void ClassifyBursts(bool aligned);
    BurstType TypeOf(int burst) const { return types_[burst]; }
    // Whether a scrambled MAC PDU decodes where it lies, which proves that the buffer begins where a
    // superframe does.
    bool DescramblesInPlace() const;
    // Decodes the bursts just classified. False when neither slot had a valid MAC PDU.
    bool ProcessSuperframe();
    // By how many samples the burst that the next superframe is counted from came later than counted: the
    // last with a valid MAC PDU of the slot that the count follows (FollowOneRadio).
    int RestartDelay() const { return delays_[restartBurst_]; }
    // That burst, and its time slot.
    int RestartBurst() const { return restartBurst_; }
    int RestartSlot() const { return kSlotOfBurst[restartBurst_]; }

private:
    struct APCO2_FrameBuffer : SgFrameBuffer {
        explicit APCO2_FrameBuffer(int samplesPerSymbol)
            : SgFrameBuffer(kSuperframeSymbols, samplesPerSymbol) {}
    };

    // What one time slot's call has brought so far; what is known of the radio that sends it is the
    // direction's own.
    struct SlotCall {
        Phase2SlotFields fields;
        EssAssembler ess;

        // Of the superframe in hand.
        bool hasMac = false;
        int lastMacBurst = -1;
        bool beganUnencrypted = false;
        int callStart = 0;       // voice before this burst is the end of the previous call
        bool beganCall = false;  // a MAC_PTT came
    };

    // `reachCentre` as for BurstWindow.
    BurstReading Read(int burst, int reachCentre = 0);
    void ReadSlotAgain(int burst, bool knewLastRadio, std::array<bool, kSuperframeBursts>& hasSync,
                       int reachCentre = 0);
    void ReadBesideNextRadio(std::array<bool, kSuperframeBursts>& hasSync);
    uint8_t DuidOf(const BurstBits& bits) const;
    void KeepLastRadiosTail(uint64_t seed);
    void DecodeMacBursts(BurstType sacch, BurstType facch);
    void FollowOneRadio();
    void DecodeMacBurst(int burst, const MacLayout& layout);
    void DecodeCall(int slot);
    void ReportUnreadableVoice(int slot);
    bool IsVoiceOf(int slot, int burst) const;
    int CountVoiceBursts(int slot) const;
    void QueueVoiceBurst(int burst, bool unencrypted);
    void ReportSlot(int slot);

    const BurstLayout& layout_;
    APCO2_FrameBuffer frame_;
    SuperframeBits bits_{};
    std::array<BurstType, kSuperframeBursts> types_{};
    std::array<int, kSuperframeBursts> delays_{};
    // The bursts that carried no signal: their bits were not decided, and hold an earlier burst's.
    std::bitset<kSuperframeBursts> noSignal_;
    int restartBurst_ = 0;
    // The slot that the frame's count follows; -1 before the frame's first superframe, and so again after
    // every lost frame (ResetFrame).
    int followedSlot_ = -1;
    // Of the superframe in hand: whether a sync showed that another radio than the slot's last one sends it.
    std::array<bool, kTimeslots> replacedRadio_{};
    std::array<int, kTimeslots> nextRadioDelays_{};  // there, where that radio's first sync lay
    // The bursts read again at another radio's sync, as the slot's last radio was read, scrambled.
    std::bitset<kSuperframeBursts> lastRadioRead_;
    SuperframeBits lastRadioBits_{};
    std::array<BurstType, kSuperframeBursts> lastRadioTypes_{};
    std::array<SlotCall, kTimeslots> slots_;
    std::optional<NetIds> netIds_;
    int selectedSlot_ = 0;
};
