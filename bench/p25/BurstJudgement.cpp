// How often the inbound demodulator misjudges a burst of a locked superframe: hours of calls on both time
// slots, each slot's radio with its own deviation, tuning and delay, read burst by burst as the decoder
// reads them once it counts its way along the superframes. A MAC burst's sync is sought in every burst within
// the reach of where the count puts it, five symbols either way, so a voice burst has many chances to pass
// for one. A row for each noise level, with the counters:
// - hours of the calls;
// - voice_bursts: the voice bursts read;
// - taken_for_mac: voice bursts in which a MAC burst's sync was found;
// - mac_found: the share of the MAC bursts in which their sync was found, which shows that the superframes
//   were read where they lie.
// The goal is none taken, since only a sync that is taken moves its slot's levels and timing. Every figure
// is repeatable: each piece of a row runs on some thread with seeds of its own.
//
//     build/bench/bin/sensitivity_bench --benchmark_filter=FalseSyncs/InboundBursts
#include <benchmark/benchmark.h>

#include "FalseSyncs.h"
#include "IdealReceiver.h"
#include "SensitivityCurve.h"
#include "p25/Resamplers.h"
#include "p25/phase2/Burst.h"
#include "p25/phase2/SgDemodHcpm.h"
#include "transmitter/Phase2.h"
#include "transmitter/Radios.h"

namespace {

constexpr uint32_t kRateHz = 48000;
constexpr int kSamplesPerSymbol = kWorkingRateHz / kPhase2SymbolRateHz;
constexpr size_t kSuperframesPerPiece = 250;  // a minute and a half
// An hour of these costs about seven of the other rows' noise.
constexpr double kDefaultHours = 5;
constexpr double kSecondsPerPiece =
    static_cast<double>(kSuperframesPerPiece * tx::kSuperframeSymbols) / kPhase2SymbolRateHz;
constexpr tx::NetIds kIds{.wacn = 0xBEE07, .systemId = 0x1A2, .colorCode = 0x293};

// Those of the two-radio curve, the second a symbol late.
constexpr tx::Radios kRadios = {tx::Radio{.deviation = 1.25, .offset = -0.15},
                                tx::Radio{.deviation = 0.8, .offset = 0.15, .delaySymbols = 1}};

enum class Count { VoiceBursts, TakenForMac, MacBursts, MacFound, Count };
using Counts = Tally<Count>;

// The audio through the decoder's own input filter at its working rate, from half a symbol before the
// channel's first symbol: where the decoder's count puts the superframes, had its search found the first.
std::vector<float> WorkingSamples(std::span<const float> audio, size_t symbols, const tx::Channel& channel) {
    const double inputPerWorking = static_cast<double>(kRateHz) / kWorkingRateHz;
    const double first =
        tx::SymbolSample(0, tx::Modulation::HCpm, channel) - kSamplesPerSymbol / 2.0 * inputPerWorking;
    std::vector<double> times(symbols * kSamplesPerSymbol);
    for (size_t i = 0; i < times.size(); ++i) {
        times[i] = first + static_cast<double>(i) * inputPerWorking;
    }
    return SampleAt(audio, times, tx::Modulation::HCpm, channel, ReceiveFilter::DecoderInput,
                    kPhase2InboundInputFilter);
}

Counts RunPiece(double noise, uint32_t seed) {
    const auto voiceFrames = (kSuperframesPerPiece - 2) * tx::kHalfRateFramesPerSuperframe;
    const tx::Symbols symbols =
        tx::Superframes(tx::Direction::Inbound, kIds,
                        tx::CallTraffic({.talkgroup = 101, .source = 4501}, kIds.colorCode,
                                        tx::RandomVoice(voiceFrames, 2 * seed)),
                        tx::CallTraffic({.talkgroup = 202, .source = 77}, kIds.colorCode,
                                        tx::RandomVoice(voiceFrames, 2 * seed + 1)));
    tx::Channel channel{.rateHz = kRateHz, .noiseSeed = seed};
    channel.noise = noise * channel.level;
    const std::vector<float> working =
        WorkingSamples(tx::ModulateRadios(symbols, channel, kRadios), symbols.size(), channel);

    // Levels such as the search would learn from a sync of either radio.
    SgDemodHcpm demodulator;
    const float scale = static_cast<float>(channel.level / 3);
    demodulator.SetLevels({0, 2 * scale, -2 * scale});
    Counts counts;
    constexpr size_t kSuperframeSamples = size_t{tx::kSuperframeSymbols} * kSamplesPerSymbol;
    for (size_t superframe = 0; superframe < kSuperframesPerPiece; ++superframe) {
        const auto frame = std::span(working).subspan(superframe * kSuperframeSamples, kSuperframeSamples);
        // The first and last superframes are MAC_PTT's and MAC_END_PTT's, and the SACCHs follow the voice.
        const bool voiceSuperframe = superframe > 0 && superframe + 1 < kSuperframesPerPiece;
        for (int burst = 0; burst < kSuperframeBursts; ++burst) {
            const auto slot = static_cast<size_t>(kSlotOfBurst[burst]);
            const BurstWindow window(frame, burst * kBurstSymbols * kSamplesPerSymbol, kSamplesPerSymbol);
            std::array<uint8_t, kBurstBits> bits{};
            const bool hasSync = demodulator.ReadBurst(slot, window, bits).hasSync;
            if (voiceSuperframe && burst < kFirstSacchBurst) {
                ++counts[Count::VoiceBursts];
                counts[Count::TakenForMac] += hasSync;
            } else {
                ++counts[Count::MacBursts];
                counts[Count::MacFound] += hasSync;
            }
        }
    }
    return counts;
}

void InboundBursts(benchmark::State& state, double noise, double hours, uint32_t seed) {
    const size_t pieces = PiecesOfHours(hours, kSecondsPerPiece);
    for ([[maybe_unused]] auto iteration : state) {
        const Counts total = SumOfPieces(pieces, [&](size_t piece) {
            return RunPiece(noise, seed * 100003 + static_cast<uint32_t>(piece));
        });
        state.counters["hours"] = HoursOfPieces(pieces, kSecondsPerPiece);
        state.counters["voice_bursts"] = static_cast<double>(total[Count::VoiceBursts]);
        state.counters["taken_for_mac"] = static_cast<double>(total[Count::TakenForMac]);
        state.counters["mac_found"] = total.Share(Count::MacFound, Count::MacBursts);
    }
}

// As a share of the outer level: clean, the two-radio test's noise, where an ideal receiver reads a third of
// the fainter radio's MAC PDUs, and where it reads none of either's.
constexpr std::pair<const char*, double> kNoiseLevels[] = {
    {"0", 0}, {"0.1", 0.1}, {"0.3", 0.3}, {"0.6", 0.6}};

void Register() {
    const double hours = FalseSyncHoursPerRow(kDefaultHours);
    uint32_t seed = 1;
    for (const auto& [level, noise] : kNoiseLevels) {
        benchmark::RegisterBenchmark((std::string("FalseSyncs/InboundBursts/noise_") + level).c_str(),
                                     InboundBursts, noise, hours, seed++)
            ->Iterations(1)
            ->Unit(benchmark::kSecond);
    }
}

const bool kRegistered = (Register(), true);

}  // namespace
