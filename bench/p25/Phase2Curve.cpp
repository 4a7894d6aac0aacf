/*
 * Measures, for each of two time slots, how well the decoder and an ideal receiver follow the same
 * noisy Phase 2 audio. MakeTraffic builds a call per slot and notes each MAC PDU with its place
 * and scrambling. Phase2Points modulates that traffic, from one transmitter or two radios, counts
 * the superframes the decoder reports, and tries the noted PDUs with each receive filter and
 * detector. Outbound bits come from a slicer set by a nearby sync, inbound bits from a sequence
 * detector set by the burst's own sync. Curves runs the noise steps and regroups their points by
 * slot.
 */
#include "Phase2Curve.h"

#include <string>

#include "IdealReceiver.h"
#include "ReportedFrames.h"
#include "TracedBackDetector.h"
#include "p25/TestEngine.h"
#include "p25/phase2/HcpmMlse.h"
#include "p25/phase2/Phase2Codes.h"
#include "transmitter/Codes.h"
#include "transmitter/Phase2.h"
#include "transmitter/Radios.h"

namespace {

constexpr uint32_t kRateHz = 48000;
// The transmitter, the descrambling of the ideal receiver and the decoder under test all take
// these same ids; a scrambled burst can be read only with the ids it was sent with.
constexpr tx::NetIds kIds{.wacn = 0xBEE07, .systemId = 0x1A2, .colorCode = 0x293};
constexpr size_t kVoiceSuperframes = 4;  // with the call's first and last, six superframes a slot
constexpr size_t kCallsPerStep = 24;

const InputFilter& InputFilterOf(tx::Direction direction) {
    return direction == tx::Direction::Inbound ? kPhase2InboundInputFilter : kPhase2OutboundInputFilter;
}
constexpr size_t kSlots = 2;
// Counted among a slot's own bursts in a superframe, 0 to 5, so this is the last of them.
constexpr size_t kSacchIndex = 5;

// A MAC PDU as sent, and the burst that carried it.
struct SentMac {
    size_t firstSymbol;
    size_t slot;
    tx::BurstType type;
    tx::Bits data;  // the PDU, padded, and its CRC: what Reed-Solomon decoding must give back
    // A view into SentTraffic::scrambling, which must outlive it unchanged. A copied SentTraffic
    // would still point into the original's sequence.
    std::span<const uint8_t> scrambling;  // for the burst's bits; empty where it is not scrambled
};

struct SentTraffic {
    tx::Symbols symbols;
    size_t superframes = 0;
    std::vector<SentMac> macs;
    tx::Bits scrambling;
};

bool IsMac(tx::BurstType type) {
    return type == tx::BurstType::Sacch || type == tx::BurstType::Facch ||
           type == tx::BurstType::ScrambledSacch || type == tx::BurstType::ScrambledFacch;
}

bool IsScrambled(tx::BurstType type) {
    return type == tx::BurstType::ScrambledSacch || type == tx::BurstType::ScrambledFacch;
}

tx::Bits MacData(tx::Direction direction, size_t index, tx::Bits pdu) {
    // The outbound SACCH has room for more.
    constexpr size_t kShortPduBits = 144;
    constexpr size_t kLongPduBits = 168;
    constexpr size_t kCrcBits = 12;
    // The PDU is brought to its full length before the CRC is taken, so the CRC covers the padding
    // too. The result has 144 + 12 = 156 bits, or 168 + 12 = 180 for the outbound SACCH.
    pdu.resize(direction == tx::Direction::Outbound && index == kSacchIndex ? kLongPduBits : kShortPduBits);
    tx::AppendField(pdu, tx::Crc12(pdu), kCrcBits);
    return pdu;
}

// A call in each slot, both with voice all different.
SentTraffic MakeTraffic(tx::Direction direction, uint32_t seed) {
    std::array<tx::SlotTraffic, kSlots> slots;
    for (size_t slot = 0; slot < kSlots; ++slot) {
        // Seed 1 gives ids 2 and 3, seed 2 gives 4 and 5, so no two calls of a step share a
        // talkgroup, a source or a voice seed.
        const uint32_t id = 2 * seed + static_cast<uint32_t>(slot);
        const tx::Call call{.talkgroup = 100 + id, .source = 1000 + id};
        slots[slot] = tx::CallTraffic(
            call, kIds.colorCode, tx::RandomVoice(kVoiceSuperframes * tx::kHalfRateFramesPerSuperframe, id));
    }
    SentTraffic traffic;
    traffic.symbols = tx::Superframes(direction, kIds, slots[0], slots[1]);
    traffic.superframes = slots[0].size();
    // One superframe's worth, two bits a symbol, serves them all: the views below are taken at
    // superframe 0 whatever superframe the burst is in. It must be complete before the loop, since
    // growing it later could leave those views dangling.
    traffic.scrambling = tx::ScramblingSequence(direction, kIds, 2 * tx::kSuperframeSymbols);
    for (size_t superframe = 0; superframe < traffic.superframes; ++superframe) {
        for (size_t slot = 0; slot < kSlots; ++slot) {
            for (size_t index = 0; index < tx::kSuperframeBursts / 2; ++index) {
                const tx::Burst& burst = slots[slot][superframe][index];
                if (!IsMac(burst.type)) {
                    continue;
                }
                const auto scrambling = std::span(traffic.scrambling)
                                            .subspan(tx::BurstBit(0, slot, index), 2 * tx::kBurstSymbols);
                // BurstBit counts bits, so half of it is the burst's first symbol in the stream
                // that both slots share.
                traffic.macs.push_back({tx::BurstBit(superframe, slot, index) / 2, slot, burst.type,
                                        MacData(direction, index, burst.signalling),
                                        IsScrambled(burst.type) ? scrambling : std::span<const uint8_t>()});
            }
        }
    }
    return traffic;
}

// Outbound, the S-ISCH is the sync: the one nearest to the burst sets its levels.
tx::Bits OutboundBurstBits(std::span<const float> values, const tx::Symbols& symbols, size_t firstSymbol) {
    constexpr size_t kIschSymbols = 20;
    constexpr size_t kIschsPerSyncs = 4;  // of every four ISCHs the last two are S-ISCHs
    const size_t burst = firstSymbol / tx::kBurstSymbols;
    size_t sync = burst;
    // Signed distances, because burst 0 looks below itself. Burst 6 has a sync of its own (6 % 4 =
    // 2), burst 5 takes that of 6, and burst 4 that of 3. Burst 0 has to go on to burst 2, as an
    // ISCH at burst 0 would begin before the first symbol.
    for (const ptrdiff_t distance : {0, 1, -1, -2, 2}) {
        const auto candidate = static_cast<ptrdiff_t>(burst) + distance;
        const auto last = static_cast<ptrdiff_t>(symbols.size() / tx::kBurstSymbols) - 1;
        if (candidate >= 1 && candidate <= last && candidate % kIschsPerSyncs >= 2) {
            sync = static_cast<size_t>(candidate);
            break;
        }
    }
    // An ISCH lies across the start of its burst, ten symbols on either side. With bursts of 180
    // symbols, that of burst 6 covers symbols 1070 to 1089.
    const size_t syncFirst = sync * tx::kBurstSymbols - kIschSymbols / 2;
    const SyncSlicer slicer(values.subspan(syncFirst, kIschSymbols),
                            std::span(symbols).subspan(syncFirst, kIschSymbols));
    return tx::ToBits(slicer.Slice(values.subspan(firstSymbol, tx::kBurstSymbols)));
}

enum class Detector {
    Slicer,      // outbound
    Decoders,    // inbound: the decoder's own sequence detector
    TracedBack,  // inbound: TraceBackBurst
};

// The order returned here fixes the order of both the ideal shares in Phase2Points and their names
// in Curves.
std::vector<Detector> DetectorsOf(tx::Direction direction) {
    if (direction == tx::Direction::Outbound) {
        return {Detector::Slicer};
    }
    return {Detector::Decoders, Detector::TracedBack};
}

// Inbound, the samples lie between the symbols, each the sum of its two neighbours. The burst's sync gives
// the scale and offset of that sum, by least squares, to the sequence detector.
tx::Bits InboundBurstBits(std::span<const float> values, const tx::Symbols& symbols, size_t firstSymbol,
                          Detector detector) {
    constexpr size_t kSyncFirst = 6;
    constexpr size_t kSyncSymbols = 22;
    double sumU = 0;
    double sumX = 0;
    double sumUu = 0;
    double sumUx = 0;
    double count = 0;
    // values[i] lies between symbols i - 1 and i, so the loop starts one symbol into the sync to
    // have both neighbours known: 22 sync symbols give 21 samples. Neighbours +3 and +3 give u =
    // 3, and +3 and -3 give u = 0.
    for (size_t i = firstSymbol + kSyncFirst + 1; i < firstSymbol + kSyncFirst + kSyncSymbols; ++i) {
        const double u = (symbols[i - 1] + symbols[i]) / 2.0;
        sumU += u;
        sumX += values[i];
        sumUu += u * u;
        sumUx += u * values[i];
        count += 1;
    }
    // The line through the points (u, value): samples of exactly 0.5 * u + 0.1 would give scale
    // 0.5 and offset 0.1. The divisor is zero if every u is equal, so the sync must contain
    // differing midpoints.
    const double scale = (count * sumUx - sumU * sumX) / (count * sumUu - sumU * sumU);
    const double offset = (sumX - scale * sumU) / count;
    const auto burst = values.subspan(firstSymbol).first<tx::kBurstSymbols>();
    std::array<uint8_t, tx::kBurstSymbols> dibits{};
    if (detector == Detector::TracedBack) {
        dibits = TraceBackBurst(burst, scale, offset);
    } else {
        HcpmMlse decoders;
        // The table is built from this burst's scale and offset, so it has to come before Run and
        // cannot serve another burst.
        decoders.BuildTable(scale, offset);
        decoders.Run(burst, dibits);
    }
    tx::Bits bits;
    for (const uint8_t dibit : dibits) {
        // High bit first, so dibit 2 becomes 1, 0. The positions used by IdealMacRight count bits
        // in this order.
        bits.push_back(dibit >> 1);
        bits.push_back(dibit & 1);
    }
    return bits;
}

bool IdealMacRight(Detector detector, tx::Direction direction, std::span<const float> values,
                   const SentTraffic& traffic, const SentMac& mac) {
    const tx::Bits bits = detector == Detector::Slicer
                              ? OutboundBurstBits(values, traffic.symbols, mac.firstSymbol)
                              : InboundBurstBits(values, traffic.symbols, mac.firstSymbol, detector);
    tx::Bits received;
    for (const size_t position : tx::SignallingBits(direction, mac.type)) {
        // The position counts from the start of the burst in both sequences, so only the
        // signalling bits are picked out and descrambled, in the order the Reed-Solomon code
        // expects them.
        received.push_back(bits[position] ^ (mac.scrambling.empty() ? 0 : mac.scrambling[position]));
    }
    tx::Bits data(mac.data.size());
    // A successful decode is not enough: with many errors Reed-Solomon can settle on another valid
    // codeword, which the comparison with the sent PDU and CRC rejects.
    return Phase2RsDecode(received, data) && data == mac.data;
}

// Which superframes of each slot the decoder reported.
std::array<std::vector<bool>, kSlots> DecoderReports(const SentTraffic& traffic, std::span<const float> audio,
                                                     tx::Modulation modulation, const tx::Channel& channel) {
    TestEngine engine(channel.rateHz);
    engine->SetNetIds(static_cast<int32_t>(kIds.wacn), static_cast<int32_t>(kIds.systemId),
                      static_cast<int32_t>(kIds.colorCode), false);
    engine.Feed(audio);
    // A record may come a little before or after the end of the superframe, as the decoder aligns it.
    std::vector<double> ends;
    for (size_t superframe = 1; superframe <= traffic.superframes; ++superframe) {
        // Each mark is the middle of a superframe, not its end. With 2160 symbols a superframe,
        // the first mark is at symbol 1080 and the second at 3240, so a record raised near the
        // true end at 2160 is laid to the first superframe whether it comes early or late.
        ends.push_back(tx::SymbolSample(superframe * tx::kSuperframeSymbols - tx::kSuperframeSymbols / 2,
                                        modulation, channel));
    }
    std::array<std::vector<bool>, kSlots> reported;
    for (size_t slot = 0; slot < kSlots; ++slot) {
        reported[slot] = ReportedFrames(engine, ends, "Time slot: " + std::to_string(slot + 1));
    }
    return reported;
}

// Inbound from two radios, each symbol sampled at its own radio's time.
std::vector<float> SampleRadios(std::span<const float> audio, size_t symbolCount, const tx::Channel& channel,
                                const tx::Radios& radios, ReceiveFilter filter, double shiftSymbols) {
    // Symbols 0 and 1 belong to the same burst and so to the same radio, which makes their
    // distance a true symbol length. At 48 kHz and 6000 symbols a second it is 8 samples, and a
    // shift of -0.5 moves the times 4 samples earlier.
    const double samplesPerSymbol =
        tx::SymbolSample(1, channel, radios) - tx::SymbolSample(0, channel, radios);
    std::vector<double> times;
    for (size_t n = 0; n < symbolCount; ++n) {
        times.push_back(tx::SymbolSample(n, channel, radios) + shiftSymbols * samplesPerSymbol);
    }
    return SampleAt(audio, times, tx::Modulation::HCpm, channel, filter, kPhase2InboundInputFilter);
}

// One point for each slot. The ideal shares are by detector, then by receive filter. Without `radios`, one
// transmitter sends both slots.
std::array<CurvePoint, kSlots> Phase2Points(tx::Direction direction, size_t step, double noise,
                                            const tx::Radios* radios) {
    const tx::Modulation modulation = tx::ModulationOf(direction);
    // The sequence detector wants the samples between the symbols.
    const double shiftSymbols = direction == tx::Direction::Inbound ? -0.5 : 0;
    const std::vector<Detector> detectors = DetectorsOf(direction);
    std::array<CurvePoint, kSlots> points;
    std::array<size_t, kSlots> superframesSent{};
    std::array<size_t, kSlots> macsSent{};
    for (CurvePoint& point : points) {
        point.noise = noise;
        // The new elements are zero, and hold counts until the division at the end.
        point.idealByFilter.resize(detectors.size() * kReceiveFilters.size());
    }
    for (uint32_t seed = 1; seed <= kCallsPerStep; ++seed) {
        const SentTraffic traffic = MakeTraffic(direction, seed);
        tx::Channel channel{.rateHz = kRateHz};
        channel.noise = noise * channel.level;
        // Step 0 takes noise seeds 1 to 24 and step 1 takes 25 to 48, so steps that run at the
        // same time share no noise.
        channel.noiseSeed = static_cast<uint32_t>(step * kCallsPerStep + seed);
        const std::vector<float> audio = radios ? tx::ModulateRadios(traffic.symbols, channel, *radios)
                                                : tx::Modulate(traffic.symbols, modulation, channel);

        const std::array<std::vector<bool>, kSlots> reported =
            DecoderReports(traffic, audio, modulation, channel);
        for (size_t slot = 0; slot < kSlots; ++slot) {
            superframesSent[slot] += traffic.superframes;
            points[slot].decoder += static_cast<double>(std::ranges::count(reported[slot], true));
        }
        for (size_t f = 0; f < kReceiveFilters.size(); ++f) {
            // The sampling does not depend on the detector, so it is done once for each filter and
            // its values serve every detector.
            const std::vector<float> values =
                radios ? SampleRadios(audio, traffic.symbols.size(), channel, *radios, kReceiveFilters[f],
                                      shiftSymbols)
                       : SampleSymbols(audio, traffic.symbols.size(), modulation, channel, kReceiveFilters[f],
                                       InputFilterOf(direction), shiftSymbols);
            for (size_t d = 0; d < detectors.size(); ++d) {
                for (const SentMac& mac : traffic.macs) {
                    const bool right = IdealMacRight(detectors[d], direction, values, traffic, mac);
                    // With two filters, detector 1 and filter 0 would land at index 2. Curves
                    // builds the names in the same order, and changing one alone would mislabel
                    // the shares.
                    points[mac.slot].idealByFilter[d * kReceiveFilters.size() + f] += right ? 1 : 0;
                }
            }
        }
        // Outside the filter and detector loops, so that a PDU counts once as sent however many
        // ways it is tried.
        for (const SentMac& mac : traffic.macs) {
            ++macsSent[mac.slot];
        }
    }
    for (size_t slot = 0; slot < kSlots; ++slot) {
        // The two kinds of share have different units: the decoder's is of superframes, the ideal
        // receiver's of MAC PDUs.
        points[slot].decoder /= static_cast<double>(superframesSent[slot]);
        for (double& share : points[slot].idealByFilter) {
            share /= static_cast<double>(macsSent[slot]);
        }
    }
    return points;
}

std::array<Curve, 2> Curves(tx::Direction direction, const std::string& name, const tx::Radios* radios) {
    std::array<Curve, 2> curves;
    for (size_t slot = 0; slot < kSlots; ++slot) {
        curves[slot].name = name + std::to_string(slot + 1);
        for (const Detector detector : DetectorsOf(direction)) {
            for (const ReceiveFilter filter : kReceiveFilters) {
                curves[slot].filterNames.emplace_back(
                    std::string(NameOf(filter)) + (detector == Detector::TracedBack ? "_traced_back" : ""));
            }
        }
    }
    // The steps run on several threads, which share `radios` but only read it. ForEachStep joins
    // them before it returns, so the radios need to live no longer than this call.
    const auto pointsByStep =
        ForEachStep([=](size_t step, double noise) { return Phase2Points(direction, step, noise, radios); });
    // Turns the results from one pair of points a step into one run of points a slot, with the
    // noise still rising.
    for (const std::array<CurvePoint, kSlots>& points : pointsByStep) {
        for (size_t slot = 0; slot < kSlots; ++slot) {
            curves[slot].points.push_back(points[slot]);
        }
    }
    return curves;
}

}  // namespace

std::array<Curve, 2> Phase2Curves(tx::Direction direction) {
    const std::string name =
        std::string("phase2_") + (direction == tx::Direction::Outbound ? "outbound" : "inbound") + "_slot";
    // A null pointer stands for one transmitter that sends both slots, so this also holds for the
    // inbound curves.
    return Curves(direction, name, nullptr);
}

std::array<Curve, 2> TwoRadiosCurves(const std::string& name, const tx::Radios& radios) {
    return Curves(tx::Direction::Inbound, name + "_slot", &radios);
}
