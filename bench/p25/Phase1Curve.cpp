/*
 * Measures how well the decoder follows synthetic Phase 1 calls, under rising noise and at several
 * sample rates. MakeCall builds a call's symbols and notes where each frame lies and which voice
 * bits were sent; DecoderReports runs the modulated audio through the decoder. For the noise curve
 * the same audio is also sampled at the known symbol times for the ideal receiver, whose voice
 * bits are checked against those sent. Both results are counted over kCallsPerStep calls and only
 * then turned into shares.
 */
#include "Phase1Curve.h"

#include <algorithm>

#include "IdealReceiver.h"
#include "ReportedFrames.h"
#include "p25/TestEngine.h"
#include "transmitter/Phase1.h"

namespace {

constexpr uint32_t kNac = 0x293;
constexpr uint32_t kRateHz = 48000;
constexpr size_t kLduPairs = 20;
constexpr size_t kCallsPerStep = 12;
constexpr size_t kSyncSymbols = 24;
constexpr size_t kVoiceBits = 88;
constexpr uint32_t kVoiceSeedsPerCall = 1000;  // more than the voice frames of a call

struct SentFrame {
    tx::Duid duid;
    size_t firstSymbol;
    size_t symbolCount;
};

// A call of kLduPairs LDU pairs, its voice all different.
struct SentCall {
    tx::Symbols symbols;
    std::vector<SentFrame> frames;
    std::vector<tx::Bits> voice;  // the 88 bits of each voice frame, in the order sent
};

void AppendFrame(SentCall& call, tx::Duid duid, const tx::Symbols& symbols) {
    // The call's length before the append is the new frame's first symbol, so the frame has to be
    // noted before its symbols go in.
    call.frames.push_back({duid, call.symbols.size(), symbols.size()});
    tx::Append(call.symbols, symbols);
}

SentCall MakeCall(uint32_t seed) {
    const tx::Call who{.talkgroup = 7, .source = seed};
    SentCall call;
    std::vector<tx::ImbeFrame> coded;
    for (size_t i = 0; i < 2 * kLduPairs * tx::kImbeFramesPerLdu; ++i) {
        // Two bits a symbol, so 44 random symbols give the 88 bits. Call 1 draws its seeds from
        // 1000 up and call 2 from 2000 up, so no two calls share one.
        call.voice.push_back(tx::ToBits(
            tx::RandomSymbols(kVoiceBits / 2, seed * kVoiceSeedsPerCall + static_cast<uint32_t>(i))));
        coded.push_back(tx::EncodeImbeFrame(call.voice.back()));
    }
    AppendFrame(call, tx::Duid::Header, tx::Header(kNac, who));
    for (size_t pair = 0; pair < kLduPairs; ++pair) {
        // With nine voice frames an LDU, pair 3 starts at voice frame 54 and its LDU2 at 63. The
        // order must stay that of call.voice, which IdealVoiceFrames walks from front to back.
        const auto voice = std::span(coded).subspan(2 * pair * tx::kImbeFramesPerLdu);
        AppendFrame(call, tx::Duid::Ldu1, tx::Ldu1(kNac, tx::VoiceLinkControl(who), voice));
        AppendFrame(call, tx::Duid::Ldu2, tx::Ldu2(kNac, who, voice.subspan(tx::kImbeFramesPerLdu)));
    }
    AppendFrame(call, tx::Duid::Terminator, tx::Terminator(kNac));
    return call;
}

bool IsLdu(const SentFrame& frame) {
    return frame.duid == tx::Duid::Ldu1 || frame.duid == tx::Duid::Ldu2;
}

std::vector<bool> DecoderReports(const SentCall& call, std::span<const float> audio,
                                 const tx::Channel& channel) {
    TestEngine engine(channel.rateHz);
    engine.Feed(audio);
    // The decoder has what it needs a symbol or two before the frame's last status symbol.
    constexpr size_t kEndMarginSymbols = 3;
    std::vector<double> ends;
    // The header and terminator get an end too, so that the result's indices are those of
    // call.frames. A frame of 864 symbols that starts at symbol 1000 ends here at 1861.
    for (const SentFrame& frame : call.frames) {
        ends.push_back(tx::SymbolSample(frame.firstSymbol + frame.symbolCount - kEndMarginSymbols,
                                        tx::Modulation::C4fm, channel));
    }
    return ReportedFrames(engine, ends);
}

// Voice frames whose 88 bits come out right after their Golay and Hamming codes.
size_t IdealVoiceFrames(const SentCall& call, std::span<const float> values) {
    size_t right = 0;
    size_t voiceFrame = 0;
    for (const SentFrame& frame : call.frames) {
        if (!IsLdu(frame)) {
            continue;
        }
        for (const IdealVoiceFrame& voice :
             IdealLduVoice(std::span(values).subspan(frame.firstSymbol, frame.symbolCount),
                           std::span(call.symbols).subspan(frame.firstSymbol, kSyncSymbols))) {
            // The index moves on after a wrong voice frame as after a right one; otherwise one
            // error would set the later comparisons against the wrong voice.
            right += voice.bits == call.voice[voiceFrame++];
        }
    }
    return right;
}

CurvePoint Phase1Point(size_t step, double noise) {
    CurvePoint point{.noise = noise, .decoder = 0, .idealByFilter = {}};
    point.idealByFilter.resize(kReceiveFilters.size());
    size_t ldusSent = 0;
    size_t ldusReported = 0;
    size_t voiceSent = 0;
    for (uint32_t seed = 1; seed <= kCallsPerStep; ++seed) {
        const SentCall call = MakeCall(seed);
        tx::Channel channel{.rateHz = kRateHz};
        channel.noise = noise * channel.level;
        // Step 0 takes noise seeds 1 to 12 and step 1 takes 13 to 24, so no seed comes twice. The
        // calls depend on `seed` alone and are the same at every step.
        channel.noiseSeed = static_cast<uint32_t>(step * kCallsPerStep + seed);
        const std::vector<float> audio = tx::Modulate(call.symbols, tx::Modulation::C4fm, channel);

        const std::vector<bool> reported = DecoderReports(call, audio, channel);
        for (size_t i = 0; i < call.frames.size(); ++i) {
            ldusSent += IsLdu(call.frames[i]);
            ldusReported += IsLdu(call.frames[i]) && reported[i];
        }
        voiceSent += call.voice.size();
        for (size_t f = 0; f < kReceiveFilters.size(); ++f) {
            const std::vector<float> values = SampleSymbols(audio, call.symbols.size(), tx::Modulation::C4fm,
                                                            channel, kReceiveFilters[f], kPhase1InputFilter);
            point.idealByFilter[f] += static_cast<double>(IdealVoiceFrames(call, values));
        }
    }
    point.decoder = static_cast<double>(ldusReported) / static_cast<double>(ldusSent);
    for (double& share : point.idealByFilter) {
        share /= static_cast<double>(voiceSent);
    }
    return point;
}

}  // namespace

Curve Phase1Curve() {
    Curve curve{.name = "phase1", .filterNames = {}, .points = {}};
    for (const ReceiveFilter filter : kReceiveFilters) {
        curve.filterNames.emplace_back(NameOf(filter));
    }
    // Phase1Point runs on several threads at once, so it must keep its counts in locals.
    curve.points = ForEachStep(Phase1Point);
    return curve;
}

std::vector<RateResult> Phase1AtRates(const std::vector<uint32_t>& ratesHz) {
    std::vector<RateResult> results;
    for (const uint32_t rateHz : ratesHz) {
        RateResult result{.rateHz = rateHz,
                          .headersSent = 0,
                          .headersReported = 0,
                          .ldusSent = 0,
                          .ldusReported = 0,
                          .lostOfFirstCall = {}};
        for (uint32_t seed = 1; seed <= kCallsPerStep; ++seed) {
            const SentCall call = MakeCall(seed);
            const tx::Channel channel{.rateHz = rateHz};
            const std::vector<bool> reported =
                DecoderReports(call, tx::Modulate(call.symbols, tx::Modulation::C4fm, channel), channel);
            for (size_t i = 0; i < call.frames.size(); ++i) {
                const bool header = call.frames[i].duid == tx::Duid::Header;
                result.headersSent += header;
                result.headersReported += header && reported[i];
                result.ldusSent += IsLdu(call.frames[i]);
                result.ldusReported += IsLdu(call.frames[i]) && reported[i];
                // Frame 0 is the header, 1 to 40 are the LDUs and 41 is the terminator, whose loss
                // is neither counted nor listed.
                if (seed == 1 && (header || IsLdu(call.frames[i])) && !reported[i]) {
                    result.lostOfFirstCall.push_back(i);
                }
            }
        }
        results.push_back(result);
    }
    return results;
}
