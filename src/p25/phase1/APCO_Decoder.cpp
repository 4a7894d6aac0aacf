/*
 * Turns Phase 1 frames into voice, call records and network identifiers. A sync starts the
 * collection of the network ID, whose data unit ID sets how many more symbols to collect, so
 * OnFrameComplete serves both stages and duid_ tells them apart. DecodeFrame then reads the body
 * strictly in order through one FrameReader. The corrected messages update fields_, which outlives
 * the frame: it decides whether later voice is heard and fills each record.
 */
#include "p25/phase1/APCO_Decoder.h"

#include "p25/fec/Bch63.h"
#include "p25/fec/Bits.h"
#include "p25/fec/Golay.h"
#include "p25/fec/Hamming10.h"
#include "p25/fec/Phase1RsSet.h"
#include "p25/fec/TrellisDecoder.h"
#include "p25/fec/TsbkCrc.h"
#include "p25/sync/SyncPatterns.h"

namespace {

constexpr int kSyncSymbols = kPhase1Sync.size();
constexpr int kNidSymbols = kNidDibits + 1;  // with a status symbol
constexpr size_t kNacDibits = 6;
constexpr size_t kDuidDibits = 2;

constexpr size_t kImbeFrameBits = 144;
constexpr size_t kGolayWordBits = 18;
constexpr size_t kHammingWordBits = 10;
constexpr size_t kLowSpeedDataBits = 32;
constexpr size_t kWordsPerVoiceFrame = 4;

constexpr size_t kTsbkBytes = 12;
constexpr size_t kTsbkDataBytes = 10;
constexpr size_t kTsbkInterleaveStep = 4;

// The first dibit ends up highest: 1, 2, 3 give 27. The callers here pass two to six dibits, so
// the sign bit is never reached.
int32_t DibitsToNumber(std::span<const uint8_t> dibits) {
    int32_t number = 0;
    for (const uint8_t dibit : dibits) {
        number = number << 2 | dibit;
    }
    return number;
}

// The length is part of the result's type: 20 symbols give the 120 bits that ParseHduFields takes,
// and a wrong count does not compile.
template <size_t kCount>
auto ToBits(const std::array<uint8_t, kCount>& symbols) {
    std::array<uint8_t, kCount * kBitsPerRsSymbol> bits;
    SymbolsToBits6(symbols, bits);
    return bits;
}

// The points are sent as 0, 4, 8 ... 48, then 1, 5 ... 45, and so on.
std::array<uint8_t, TrellisDecoder::kBlockLength> ReadTrellisPoints(FrameReader& reader) {
    std::array<uint8_t, TrellisDecoder::kBlockLength> points;
    // Points that are neighbours in the code arrive at least 12 apart, so a short fade does not
    // hit several in a row for the trellis decoder.
    for (size_t first = 0; first < kTsbkInterleaveStep; ++first) {
        for (size_t i = first; i < points.size(); i += kTsbkInterleaveStep) {
            points[i] = static_cast<uint8_t>(DibitsToNumber(reader.Dibits<2>()));
        }
    }
    return points;
}

}  // namespace

APCO_Decoder::APCO_Decoder(DecoderOwner& owner)
    : SgBaseDecoder(owner, kPhase1InputFilter, kSyncSymbols), frame_(SamplesPerSymbol()) {
    // This waits for the constructor's body, because demodulator_ does not exist yet while the
    // base class is being built.
    AddSyncDetector(demodulator_, kPhase1Sync);
}

void APCO_Decoder::ResetCall() {
    EndTransmission();
    fields_.algorithmId.reset();
}

void APCO_Decoder::GetDiagnostics(DiagBuffer& buffer) const {
    buffer = {SamplesPerSymbol(), DiagBuffer::kCapacity, 0, {}};
    std::ranges::copy(frame_.Samples().first<DiagBuffer::kCapacity>(), buffer.values);
}

// Unlike ResetCall, this forgets the network's identifiers and the NAC in fields_ too. lastNac_
// survives, so the same NAC heard again is not passed to the owner a second time.
void APCO_Decoder::ResetFrame() {
    frame_.Clear();
    fields_ = {};
    CollectSymbols(0);
}

void APCO_Decoder::OnSync(const SyncDetector& /*detector*/, const float* p) {
    frame_.RestartWith(p, kSyncSymbols);
    // Without this, the new frame's network ID would be taken for the body of the frame before it.
    duid_.reset();
    CollectSymbols(kNidSymbols);
}

void APCO_Decoder::OnFrameComplete() {
    frame_.Decimate();
    if (duid_) {
        DecodeFrame(*duid_);
    } else {
        DecodeNid();
    }
}

// The symbols to collect after the network ID; none for a kind of frame that is not defined.
int APCO_Decoder::BodySymbols(Duid duid) {
    switch (duid) {
    case Duid::Header:
        return 338;
    case Duid::Terminator:
        return 14;
    case Duid::Ldu1:
    case Duid::Ldu2:
        // Nine voice frames of 72 dibits, 24 words of 5 and 16 dibits of low-speed data make 784;
        // the other 22 are status symbols.
        return 806;
    case Duid::TrunkingBlock:
        return 101;  // the first block only
    case Duid::DataPacket:
        return 122;
    case Duid::TerminatorWithLinkControl:
        return 158;
    }
    return 0;
}

void APCO_Decoder::DecodeNid() {
    auto dibits = FrameReader(demodulator_, frame_.Symbols(), kSyncSymbols).Dibits<kNidDibits>();
    int errorCount = 0;
    // A network ID beyond repair leaves duid_ empty and asks for no body.
    if (!Bch63Decode(dibits, errorCount)) {
        return;
    }
    const int32_t nac = DibitsToNumber(std::span(dibits).first(kNacDibits));
    fields_.colorCode = nac;
    // The record's colour code is set by each network ID, but the owner hears of a NAC only when
    // it changes.
    if (std::exchange(lastNac_, nac) != nac) {
        Owner().ApplyAutoColorCode(nac);
    }
    duid_ = static_cast<Duid>(DibitsToNumber(std::span(dibits).subspan(kNacDibits, kDuidDibits)));
    CollectSymbols(BodySymbols(*duid_));
}

void APCO_Decoder::DecodeFrame(Duid duid) {
    // The position counts from the sync, not from the body, because FrameReader finds the status
    // symbols by it.
    FrameReader reader(demodulator_, frame_.Symbols(), kSyncSymbols + kNidSymbols);
    switch (duid) {
    case Duid::Header:
        DecodeHdu(reader);
        break;
    case Duid::Ldu1:
        DecodeLinkControl(DecodeLdu(reader));
        break;
    case Duid::Ldu2:
        DecodeEncryptionSync(DecodeLdu(reader));
        break;
    case Duid::Terminator:
    case Duid::TerminatorWithLinkControl:
        EndTransmission();
        break;
    case Duid::TrunkingBlock:
        DecodeTsbk(reader);
        break;
    case Duid::DataPacket:
        ReportCall(CallKind::Data);
        break;
    }
}

void APCO_Decoder::DecodeHdu(FrameReader& reader) {
    std::array<uint8_t, 36> symbols;
    for (uint8_t& symbol : symbols) {
        symbol = Golay18Decode(static_cast<uint32_t>(BitsToNumber(reader.Bits<kGolayWordBits>())));
    }
    std::array<uint8_t, 20> data;
    // The 16 parity symbols repair up to eight wrong ones, such as Golay words with too many
    // errors. Beyond that fields_ stays as it was.
    if (Phase1RsSet::DecodeHdu(symbols, data)) {
        ParseHduFields(ToBits(data), fields_);
        ReportCall(CallKind::Voice);
    }
}

// Of the nine voice frames, the second to the seventh are each followed by four words, and the eighth by the
// low-speed data.
APCO_Decoder::LduWords APCO_Decoder::DecodeLdu(FrameReader& reader) {
    // The voice is queued while the words are being collected, so it is judged by what was known
    // before this LDU's own words are parsed.
    LduWords words;
    QueueImbeFrame(reader);
    for (size_t i = 0; i < words.size(); ++i) {
        if (i % kWordsPerVoiceFrame == 0) {
            QueueImbeFrame(reader);
        }
        words[i] = Hamming10Decode(static_cast<uint32_t>(BitsToNumber(reader.Bits<kHammingWordBits>())));
    }
    QueueImbeFrame(reader);
    // The low-speed data is not used, but it must be read to bring the reader to the ninth voice
    // frame.
    reader.Bits<kLowSpeedDataBits>();
    QueueImbeFrame(reader);
    return words;
}

void APCO_Decoder::DecodeLinkControl(const LduWords& words) {
    std::array<uint8_t, 12> data;
    if (!Phase1RsSet::DecodeLc(words, data)) {
        return;
    }
    const bool namesNetwork = ParseLinkControl(ToBits(data), fields_);
    ReportCall(CallKind::Voice);
    if (namesNetwork) {
        ShareNetIds();
    }
}

void APCO_Decoder::DecodeEncryptionSync(const LduWords& words) {
    std::array<uint8_t, 16> data;
    if (Phase1RsSet::DecodeEs(words, data)) {
        ParseEncryptionSync(ToBits(data), fields_);
        ReportCall(CallKind::Voice);
    }
}

void APCO_Decoder::DecodeTsbk(FrameReader& reader) {
    // The trellis decoder gives an answer for any input, so nothing may touch fields_ until the
    // CRC has agreed.
    const TrellisDecoder::Dibits dibits = TrellisDecoder::Decode(ReadTrellisPoints(reader));
    std::array<uint8_t, kTsbkBytes> bytes;
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Twelve bytes take dibits 0 to 47; the flush dibit at index 48 is left out.
        bytes[i] = static_cast<uint8_t>(DibitsToNumber(std::span(dibits).subspan(4 * i, 4)));
    }
    const int sentCrc = bytes[kTsbkDataBytes] << 8 | bytes[kTsbkDataBytes + 1];
    if (TsbkCrc(std::span(bytes).first<kTsbkDataBytes>()) != sentCrc) {
        return;
    }
    const bool namesNetwork = ParseTrunkingBlock(bytes, fields_);
    ReportCall(CallKind::Trunking);
    if (namesNetwork) {
        ShareNetIds();
    }
}

// Voice stays muted until the call is known to be unencrypted.
void APCO_Decoder::QueueImbeFrame(FrameReader& reader) {
    // The bits are read before the test, so that a muted frame also moves the reader on to what
    // follows it.
    const auto bits = reader.Bits<kImbeFrameBits>();
    if (!fields_.IsUnencrypted()) {
        QueueVoice(VoiceType::EndOfVoice);
        return;
    }
    QueueVoice(VoiceType::ImbeFrame, bits);
    // Percent times ten is per mille, with the fraction dropped: 2.58 becomes 25.
    fields_.bitErrorsPerMille = static_cast<int32_t>(Owner().VoiceErrorPercent() * 10);
}

// The algorithm is kept, so that a reply whose header is missed is still heard from its start.
void APCO_Decoder::EndTransmission() {
    fields_.ForgetParties();
    fields_.bitErrorsPerMille.reset();
    fields_.emergency.reset();
}

void APCO_Decoder::ReportCall(CallKind kind) {
    std::string body = StartRecordBody(kind, "FDMA");
    AppendPhase1Fields(body, fields_);
    ReportRecord(body, true);
}

void APCO_Decoder::ShareNetIds() {
    // Call this only after a message that named the network, which has just set both identifiers.
    // lastNac_ is from the network ID of the same frame.
    Owner().ApplyNetIds({fields_.wacn.value_or(0), fields_.systemId.value_or(0), lastNac_});
}
