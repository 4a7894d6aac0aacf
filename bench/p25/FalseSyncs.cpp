// How often a sync search is fooled by a signal that holds none of its frames. Hours of Gaussian noise, and
// of another mode's traffic, go through each decoder's own input filter to its own sync detector and
// demodulator, as the decoder feeds them; only the frames that a sync would start are not collected. A row
// for each detector and signal, with the counters:
// - hours of the signal;
// - candidates: runs of positions whose signs matched the sync word, on which the detector tries to train;
// - trained: those on which the demodulator trained at any position;
// - false_syncs: those on which the detector fired, so that the decoder would have collected a frame.
// Every figure is repeatable: each piece of a row runs on some thread with seeds of its own.
//
//     build/bench/bin/sensitivity_bench --benchmark_filter=FalseSyncs
//     KVD_FALSE_SYNC_HOURS=200 build/bench/bin/sensitivity_bench --benchmark_filter=FalseSyncs/Inbound/
#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "FalseSyncs.h"
#include "SensitivityCurve.h"
#include "dsp/TFIR_F32.h"
#include "p25/Resamplers.h"
#include "p25/phase2/SgDemodHcpm.h"
#include "p25/sync/SgDemod4Fsk.h"
#include "p25/sync/SyncDetector.h"
#include "p25/sync/SyncPatterns.h"
#include "transmitter/Bits.h"
#include "transmitter/Modulator.h"

namespace {

constexpr uint32_t kRateHz = 48000;
constexpr double kDefaultHoursPerRow = 20;
constexpr double kSecondsPerPiece = 600;
constexpr double kSecondsPerBlock = 10;
constexpr double kSecondsPerHour = 3600;

// A row of more would take days even on many cores; far more would not fit a count of pieces.
constexpr double kMaxHoursPerRow = 1e5;

// The whole of `text` as a number of hours above 0 and at most kMaxHoursPerRow; empty where it is not one.
std::optional<double> ParseHours(std::string_view text) {
    double hours = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), hours);
    if (error != std::errc() || end != text.data() + text.size() ||
        !(hours > 0 && hours <= kMaxHoursPerRow)) {
        return std::nullopt;
    }
    return hours;
}

struct Detector {
    const char* name;
    const InputFilter* filter;
    SyncPattern pattern;
    bool hcpm;  // the inbound demodulator, else the four-level one
};

const Detector kDetectors[] = {
    {"Phase1", &kPhase1InputFilter, kPhase1Sync, false},
    {"Outbound", &kPhase2OutboundInputFilter, kPhase2OutboundSync, false},
    {"Inbound", &kPhase2InboundInputFilter, kPhase2InboundSync, true},
};

struct Counts {
    size_t candidates = 0;
    size_t trained = 0;
    size_t falseSyncs = 0;

    Counts& operator+=(const Counts& more) {
        candidates += more.candidates;
        trained += more.trained;
        falseSyncs += more.falseSyncs;
        return *this;
    }
};

// Counts what the search asks of the demodulator. The positions of one run are tried one after the other, so
// a position that does not follow the last one tried begins another run.
class CountingDemod final : public ISgDemod {
public:
    CountingDemod(ISgDemod& demodulator, Counts& counts) : demodulator_(demodulator), counts_(counts) {}

    // Where the stream's sample `index` lies now.
    void Place(const float* samples, int64_t index) {
        samples_ = samples;
        index_ = index;
    }

    bool TrainOnSync(const float* p, SyncPattern pattern, int samplesPerSymbol) override {
        const int64_t position = index_ + (p - samples_);
        if (position != lastPosition_ + 1) {
            ++counts_.candidates;
            runTrained_ = false;
        }
        lastPosition_ = position;
        const bool trained = demodulator_.TrainOnSync(p, pattern, samplesPerSymbol);
        if (trained && !runTrained_) {
            ++counts_.trained;
            runTrained_ = true;
        }
        return trained;
    }
    float Quality() const override { return demodulator_.Quality(); }
    DecisionLevels GetLevels() const override { return demodulator_.GetLevels(); }
    void SetLevels(const DecisionLevels& levels) override { demodulator_.SetLevels(levels); }
    int SyncOffset() const override { return demodulator_.SyncOffset(); }

private:
    ISgDemod& demodulator_;
    Counts& counts_;
    const float* samples_ = nullptr;
    int64_t index_ = 0;
    int64_t lastPosition_ = -2;
    bool runTrained_ = false;
};

// One decoder's input filter, sync detector and demodulator, fed block by block.
class Search {
public:
    explicit Search(const Detector& detector)
        : counting_(detector.hcpm ? static_cast<ISgDemod&>(hcpmDemod_) : fskDemod_, counts_),
          samplesPerSymbol_(static_cast<int>(kWorkingRateHz / detector.filter->symbolRateHz)),
          detector_(counting_, detector.pattern, samplesPerSymbol_),
          kept_((std::ssize(detector.pattern) + 2) * samplesPerSymbol_) {
        SetupInputResampler(resampler_, kRateHz, *detector.filter);
    }

    void Feed(std::span<const float> audio) {
        samples_.resize(static_cast<size_t>(kept_) + audio.size() * (kWorkingRateHz / kRateHz) + 16);
        const int count =
            resampler_.Process(samples_.data() + kept_, audio.data(), static_cast<int>(audio.size()));
        counting_.Place(samples_.data(), streamIndex_ - kept_);
        const float* next = samples_.data() + kept_;
        for (int left = count; left > 0;) {
            const std::optional<int> fired = detector_.Find(next, left);
            if (!fired) {
                break;
            }
            ++counts_.falseSyncs;
            detector_.Reset();
            next += *fired + 1;
            left -= *fired + 1;
        }
        std::copy_n(samples_.data() + count, kept_, samples_.data());
        streamIndex_ += count;
    }

    const Counts& Result() const { return counts_; }

private:
    Counts counts_;
    SgDemod4Fsk fskDemod_;
    SgDemodHcpm hcpmDemod_;
    CountingDemod counting_;
    int samplesPerSymbol_;
    SyncDetector detector_;
    int kept_;
    TFIR_F32 resampler_;
    std::vector<float> samples_;
    int64_t streamIndex_ = 0;  // of the first sample after the kept ones
};

// White Gaussian noise at the discriminator's output, as the sensitivity curves add it.
class Noise {
public:
    Noise(double level, std::seed_seq& seeds) : level_(level), seeds_(seeds) {}

    std::vector<float> Next() {
        return tx::Quiet(kSecondsPerBlock,
                         {.rateHz = kRateHz, .noise = level_, .noiseSeed = static_cast<uint32_t>(seeds_())});
    }

private:
    double level_;
    std::mt19937 seeds_;
};

// Four-level traffic at 4800 symbols a second that is not P25: frames of random symbols, each led by a sync
// word of outer symbols that is none of ours. It is modulated as the test transmitter modulates Phase 1, with
// the pulse that the transmitter gives a lone symbol, and a little noise.
class ForeignTraffic {
public:
    explicit ForeignTraffic(std::seed_seq& seeds) : random_(seeds), noiseSeeds_(random_()) {
        const std::vector<float> lone = tx::Modulate(std::vector<int8_t>{3}, tx::Modulation::C4fm, kChannel);
        const size_t centre = tx::kQuietSymbols * kSamplesPerSymbol;
        pulse_.assign(lone.begin() + static_cast<ptrdiff_t>(centre - kReach * kSamplesPerSymbol),
                      lone.begin() + static_cast<ptrdiff_t>(centre + kReach * kSamplesPerSymbol + 1));
        for (float& value : pulse_) {
            value /= 3;
        }
        symbols_.assign(2 * kReach, 0);
    }

    std::vector<float> Next() {
        const size_t newSymbols = static_cast<size_t>(kSecondsPerBlock * kSymbolRateHz);
        symbols_.erase(symbols_.begin(), symbols_.end() - 2 * kReach);
        std::uniform_int_distribution<int> dibit(0, 3);
        for (size_t i = 0; i < newSymbols; ++i, ++sent_) {
            const size_t inFrame = sent_ % kFrameSymbols;
            symbols_.push_back(inFrame < kWordSymbols ? ((kWord >> inFrame & 1) != 0 ? 3 : -3)
                                                      : kSymbolOfDibit[dibit(random_)]);
        }
        std::vector<float> audio = tx::Quiet(
            kSecondsPerBlock,
            {.rateHz = kRateHz, .noise = kNoise, .noiseSeed = static_cast<uint32_t>(noiseSeeds_())});
        // Sample j of the block lies at the centre of symbol kReach + j / kSamplesPerSymbol.
        for (size_t j = 0; j < audio.size(); ++j) {
            const size_t symbol = j / kSamplesPerSymbol;
            const size_t phase = j % kSamplesPerSymbol;
            float sum = 0;
            for (size_t k = 0; k <= 2 * kReach; ++k) {
                // Symbol `symbol + k` is centred k - kReach symbols after the sample.
                const size_t at = phase + (2 * kReach - k) * kSamplesPerSymbol;
                if (at < pulse_.size()) {
                    sum += static_cast<float>(symbols_[symbol + k]) * pulse_[at];
                }
            }
            audio[j] += sum;
        }
        return audio;
    }

private:
    static constexpr tx::Channel kChannel = {.rateHz = kRateHz};
    static constexpr double kSymbolRateHz = 4800;
    static constexpr size_t kSamplesPerSymbol = kRateHz / 4800;
    static constexpr size_t kReach = 8;  // symbols on either side that a pulse reaches
    static constexpr size_t kFrameSymbols = 144;
    static constexpr size_t kWordSymbols = 24;
    static constexpr uint32_t kWord = 0x439B4D;
    static constexpr double kNoise = 0.1 * 0.25;  // a tenth of the outer symbols' level

    std::mt19937 random_;
    std::mt19937 noiseSeeds_;
    std::vector<float> pulse_;
    std::vector<int8_t> symbols_;
    size_t sent_ = 0;
};

enum class Signal { Noise, Foreign };

template <class Source>
Counts RunPiece(const Detector& detector, Source source, size_t blocks) {
    Search search(detector);
    for (size_t block = 0; block < blocks; ++block) {
        search.Feed(source.Next());
    }
    return search.Result();
}

void FalseSyncs(benchmark::State& state, const Detector* detector, Signal signal, double noise, double hours,
                uint32_t seed) {
    const size_t pieces = PiecesOfHours(hours, kSecondsPerPiece);
    const auto blocks = static_cast<size_t>(kSecondsPerPiece / kSecondsPerBlock);
    for ([[maybe_unused]] auto iteration : state) {
        const Counts total = SumOfPieces(pieces, [&](size_t piece) {
            std::seed_seq seeds{seed, static_cast<uint32_t>(piece)};
            return signal == Signal::Noise ? RunPiece(*detector, Noise(noise, seeds), blocks)
                                           : RunPiece(*detector, ForeignTraffic(seeds), blocks);
        });
        state.counters["hours"] = HoursOfPieces(pieces, kSecondsPerPiece);
        state.counters["candidates"] = static_cast<double>(total.candidates);
        state.counters["trained"] = static_cast<double>(total.trained);
        state.counters["false_syncs"] = static_cast<double>(total.falseSyncs);
    }
}

// The r.m.s. value of the noise, from faint to beyond full scale. The search measures everything against the
// signal itself, so only rounding sees the difference; each level is more hours with other seeds.
constexpr std::pair<const char*, double> kNoiseLevels[] = {{"0.01", 0.01}, {"0.25", 0.25}, {"2.5", 2.5}};

void Register() {
    const double hours = FalseSyncHoursPerRow(kDefaultHoursPerRow);
    uint32_t seed = 1;
    for (const Detector& detector : kDetectors) {
        const std::string row = std::string("FalseSyncs/") + detector.name + "/";
        for (const auto& [level, noise] : kNoiseLevels) {
            benchmark::RegisterBenchmark((row + "noise_" + level).c_str(), FalseSyncs, &detector,
                                         Signal::Noise, noise, hours, seed++)
                ->Iterations(1)
                ->Unit(benchmark::kSecond);
        }
        benchmark::RegisterBenchmark((row + "foreign_4800").c_str(), FalseSyncs, &detector, Signal::Foreign,
                                     0.0, hours, seed++)
            ->Iterations(1)
            ->Unit(benchmark::kSecond);
    }
}

const bool kRegistered = (Register(), true);

}  // namespace

// From KVD_FALSE_SYNC_HOURS where it is set. A value that is not a number of hours ends the run, so that a
// typing error is not taken for hours that nobody asked for.
double FalseSyncHoursPerRow(double defaultHours) {
    const char* text = std::getenv("KVD_FALSE_SYNC_HOURS");
    if (text == nullptr) {
        return defaultHours;
    }
    const std::optional<double> hours = ParseHours(text);
    if (!hours) {
        std::fprintf(stderr,
                     "KVD_FALSE_SYNC_HOURS must be a number of hours above 0 and at most %g, not \"%s\"\n",
                     kMaxHoursPerRow, text);
        std::exit(EXIT_FAILURE);
    }
    return *hours;
}

size_t PiecesOfHours(double hours, double secondsPerPiece) {
    return static_cast<size_t>(std::ceil(hours * kSecondsPerHour / secondsPerPiece));
}

double HoursOfPieces(size_t pieces, double secondsPerPiece) {
    return static_cast<double>(pieces) * secondsPerPiece / kSecondsPerHour;
}
