// That an inbound time slot which stays silent beside the other slot's long call gives no record and takes no
// sync, whatever might lead it to: its bursts are read all the while that the other slot's call keeps the
// frame, each of them searched for a sync within the reach of the count, and a receiver's clock that is off
// moves every burst against that count, the other slot's bursts 180 symbols away among them. Ten-minute calls
// on one slot, and no burst at all on the other (no radio keyed), go at 48 kHz with noise of a tenth of the
// outer level through a whole APCO2_DecoderIn, in the host's blocks. A row for each silent slot and clock
// error, with the counters:
// - hours of the calls;
// - silent_records: records that name the silent slot;
// - silent_syncs: the silent slot's bursts in which a sync was taken;
// - calling_heard: the share of the calling slot's superframes that gave a record, which shows that the call
//   was followed.
// The goal is none of the first two. A row of 5 hours takes 12 s on 15 idle cores and 25 s on busy ones, so
// all eight take 1.5 to 3.5 min. Every figure is repeatable: each piece of a row runs on some thread with
// seeds of its own.
//
//     build/bench/bin/sensitivity_bench --benchmark_filter=FalseSyncs/InboundSilentSlot
#include <benchmark/benchmark.h>

#include <algorithm>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "FalseSyncs.h"
#include "p25/FakeOwner.h"
#include "p25/Resamplers.h"
#include "p25/phase2/APCO2_DecoderIn.h"
#include "transmitter/Phase2.h"
#include "transmitter/Radios.h"

namespace {

constexpr uint32_t kRateHz = 48000;
constexpr size_t kBlockSamples = 1024;  // as a host hands them
// Ten minutes, in which a clock 100 ppm off moves the bursts 360 symbols: past the other slot's nearest
// bursts. Each piece's decoder begins afresh.
constexpr size_t kSuperframesPerPiece = 1667;
constexpr double kSecondsPerPiece =
    static_cast<double>(kSuperframesPerPiece * tx::kSuperframeSymbols) / kPhase2SymbolRateHz;
// 30 pieces a row, two to each of 15 cores.
constexpr double kDefaultHours = 5;
constexpr double kNoise = 0.1;  // of the outer level, as in the two-radio tests
constexpr tx::NetIds kIds{.wacn = 0xBEE07, .systemId = 0x1A2, .colorCode = 0x293};
// As the user would set them.
constexpr NetIds kDecoderIds{.wacn = static_cast<int32_t>(kIds.wacn),
                             .systemId = static_cast<int32_t>(kIds.systemId),
                             .colorCode = static_cast<int32_t>(kIds.colorCode)};
constexpr size_t kSlots = 2;

enum class Count { SilentRecords, SilentSyncs, CallingRecords, CallingSuperframes, Count };
using Counts = Tally<Count>;

size_t RecordsOfSlot(const std::vector<std::string>& records, size_t slot) {
    const std::string field = "Time slot: " + std::to_string(slot + 1);
    return static_cast<size_t>(std::ranges::count_if(
        records, [&](const std::string& record) { return record.find(field) != std::string::npos; }));
}

// A call that fills the piece on the slot other than `silent` (0 or 1). The silent slot's superframes are
// left empty, so that all its bursts are of the type None: inbound, no carrier.
Counts RunPiece(size_t silent, double clockErrorPpm, uint32_t seed) {
    const tx::SlotTraffic call = tx::CallTraffic(
        {.talkgroup = 101, .source = 4501}, kIds.colorCode,
        tx::RandomVoice((kSuperframesPerPiece - 2) * tx::kHalfRateFramesPerSuperframe, 2 * seed));
    const tx::SlotTraffic silence;
    const tx::Symbols symbols = tx::Superframes(tx::Direction::Inbound, kIds, silent == 0 ? silence : call,
                                                silent == 0 ? call : silence);
    tx::Channel channel{.rateHz = kRateHz, .clockErrorPpm = clockErrorPpm, .noiseSeed = 2 * seed + 1};
    channel.noise = kNoise * channel.level;
    const std::vector<float> audio = tx::ModulateRadios(symbols, channel, tx::Radios{});

    FakeOwner owner;
    APCO2_DecoderIn decoder(owner);
    decoder.SetInputRate(kRateHz);
    decoder.SetScramblingSeed(kDecoderIds);
    for (size_t at = 0; at < audio.size(); at += kBlockSamples) {
        decoder.ProcessBlock(std::span(audio).subspan(at, std::min(kBlockSamples, audio.size() - at)));
    }
    Counts counts;
    counts[Count::SilentRecords] = RecordsOfSlot(owner.records, silent);
    counts[Count::SilentSyncs] = decoder.SyncsTaken(static_cast<int>(silent));
    counts[Count::CallingRecords] = RecordsOfSlot(owner.records, 1 - silent);
    counts[Count::CallingSuperframes] = call.size();
    return counts;
}

void InboundSilentSlot(benchmark::State& state, size_t silent, double clockErrorPpm, double hours,
                       uint32_t seed) {
    const size_t pieces = PiecesOfHours(hours, kSecondsPerPiece);
    for ([[maybe_unused]] auto iteration : state) {
        const Counts total = SumOfPieces(pieces, [&](size_t piece) {
            return RunPiece(silent, clockErrorPpm, seed * 100003 + static_cast<uint32_t>(piece));
        });
        state.counters["hours"] = HoursOfPieces(pieces, kSecondsPerPiece);
        state.counters["silent_records"] = static_cast<double>(total[Count::SilentRecords]);
        state.counters["silent_syncs"] = static_cast<double>(total[Count::SilentSyncs]);
        state.counters["calling_heard"] = total.Share(Count::CallingRecords, Count::CallingSuperframes);
    }
}

// The receiver's clock error, as the two-radio tests take it: above 0, every burst comes ever earlier against
// the receiver's count. Either way, so that the silent slot would drift toward either of the calling slot's
// neighbouring bursts.
constexpr std::pair<const char*, double> kClockErrorsPpm[] = {
    {"-200", -200}, {"-100", -100}, {"+100", 100}, {"+200", 200}};

void Register() {
    const double hours = FalseSyncHoursPerRow(kDefaultHours);
    uint32_t seed = 1;
    for (size_t silent = 0; silent < kSlots; ++silent) {
        for (const auto& [name, ppm] : kClockErrorsPpm) {
            const std::string row =
                "FalseSyncs/InboundSilentSlot/slot" + std::to_string(silent + 1) + "_silent_ppm_" + name;
            benchmark::RegisterBenchmark(row.c_str(), InboundSilentSlot, silent, ppm, hours, seed++)
                ->Iterations(1)
                ->Unit(benchmark::kSecond);
        }
    }
}

const bool kRegistered = (Register(), true);

}  // namespace
