// The Phase 1 decoder (FDMA, TIA-102.BAAA). After each sync it collects the network ID, which tells the kind
// of the frame, and then the rest of that frame.
#pragma once

#include "p25/SgBaseDecoder.h"
#include "p25/SgFrameBuffer.h"
#include "p25/phase1/FrameReader.h"
#include "p25/phase1/Phase1CallFields.h"

class APCO_Decoder final : public SgBaseDecoder {
public:
    explicit APCO_Decoder(DecoderOwner& owner);

    DecoderKind Kind() const override { return DecoderKind::Phase1; }
    void ResetCall() override;
    void GetDiagnostics(DiagBuffer& buffer) const override;
    // What is known of the call.
    const Phase1CallFields& Fields() const { return fields_; }

private:
    // The data unit ID.
    enum class Duid {
        Header = 0x0,
        Terminator = 0x3,
        Ldu1 = 0x5,
        TrunkingBlock = 0x7,
        Ldu2 = 0xA,
        DataPacket = 0xC,
        TerminatorWithLinkControl = 0xF,
    };

    struct APCO_FrameBuffer : SgFrameBuffer {
        static constexpr int kCapacitySymbols = 1024;

        explicit APCO_FrameBuffer(int samplesPerSymbol) : SgFrameBuffer(kCapacitySymbols, samplesPerSymbol) {}
    };

    // An LDU's link control or encryption sync, as 6-bit Reed-Solomon symbols.
    using LduWords = std::array<uint8_t, 24>;

    void ResetFrame() override;
    void OnSync(const SyncDetector& detector, const float* p) override;
    void PushSample(float sample) override { frame_.Push(sample); }
    void OnFrameComplete() override;

    static int BodySymbols(Duid duid);
    void DecodeNid();
    void DecodeFrame(Duid duid);
    void DecodeHdu(FrameReader& reader);
    LduWords DecodeLdu(FrameReader& reader);
    void DecodeLinkControl(const LduWords& words);
    void DecodeEncryptionSync(const LduWords& words);
    void DecodeTsbk(FrameReader& reader);
    void QueueImbeFrame(FrameReader& reader);
    void EndTransmission();
    void ReportCall(CallKind kind);
    void ShareNetIds();

    APCO_FrameBuffer frame_;
    SgDemod4Fsk demodulator_;
    std::optional<Duid> duid_;  // of the frame being collected; none until its network ID is read
    Phase1CallFields fields_;
    int32_t lastNac_ = 0;
};
