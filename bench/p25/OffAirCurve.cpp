#include "OffAirCurve.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "IdealReceiver.h"
#include "OffAirTruth.h"
#include "dsp/ResampleRatio.h"
#include "dsp/TFIR_F32.h"
#include "p25/OffAirAudio.h"
#include "p25/TestEngine.h"
#include "p25/sync/SyncPatterns.h"
#include "transmitter/Modulator.h"

namespace {

constexpr uint32_t kSymbolRateHz = 4800;
constexpr size_t kSamplesPerSymbol = kRecordingRateHz / kSymbolRateHz;
constexpr size_t kSeedsPerStep = 8;
// A record of the noisy decode stands for one of the clean decode that has the same text and comes at most
// this much earlier or later: less than half an LDU.
constexpr uint64_t kMatchWindowMs = 60;

struct TimedRecord {
    std::string text;
    uint64_t timeMs;
};

std::vector<TimedRecord> Decode(const std::vector<float>& audio, uint32_t rateHz = kRecordingRateHz) {
    TestEngine engine(rateHz);
    engine.Feed(audio);
    std::vector<TimedRecord> records;
    const std::vector<std::string> texts = WithoutBer(engine.Records());
    const std::vector<uint64_t> times = engine.TimesMs(EventCode::RecordAllowed);
    for (size_t i = 0; i < texts.size(); ++i) {
        records.push_back({texts[i], times[i]});
    }
    return records;
}

// Which clean records were heard. Each is matched at most once, in the order of time.
std::vector<bool> Matches(const std::vector<TimedRecord>& truth, const std::vector<TimedRecord>& heard) {
    std::vector<bool> matched;
    size_t next = 0;
    for (const TimedRecord& record : truth) {
        while (next < heard.size() && heard[next].timeMs + kMatchWindowMs < record.timeMs) {
            ++next;
        }
        const bool found = next < heard.size() && heard[next].text == record.text &&
                           heard[next].timeMs <= record.timeMs + kMatchWindowMs;
        matched.push_back(found);
        next += found ? 1 : 0;
    }
    return matched;
}

// The value of a long run of +3 about the middle, from every Phase 1 sync in the audio. The sync begins with
// five +3 and ends with five -3, and the middle of each run, integrated over a symbol, is as good as a long
// run: a radio's pulse shaping may leave the single symbols short of it.
double OuterLevel(const std::vector<float>& audio) {
    constexpr size_t kHighRunMiddle = 2;
    constexpr size_t kLowRunMiddle = 21;
    const size_t syncSamples = kPhase1Sync.size() * kSamplesPerSymbol;
    std::vector<float> integrated(audio.size());
    for (size_t i = kSamplesPerSymbol; i < audio.size(); ++i) {
        integrated[i] = integrated[i - 1] + (audio[i] - audio[i - kSamplesPerSymbol]) / kSamplesPerSymbol;
    }
    const auto symbol = [&](size_t at, size_t k) { return integrated[at + k * kSamplesPerSymbol]; };
    std::vector<double> levels;
    for (size_t at = 0; at + syncSamples < integrated.size(); ++at) {
        if (SyncLikeness(integrated, at, kSamplesPerSymbol) > kSyncFound) {
            levels.push_back((symbol(at, kHighRunMiddle) - symbol(at, kLowRunMiddle)) / 2);
            at += syncSamples;  // the next sync is at least a frame away
        }
    }
    std::printf("offair,syncs_found,%zu\n", levels.size());
    if (levels.empty()) {
        return 0;
    }
    std::ranges::nth_element(levels, levels.begin() + std::ssize(levels) / 2);
    return levels[levels.size() / 2];
}

// The share of the voice frames whose 88 bits an ideal receiver gets right from the audio, for each receive
// filter: it samples at the instants found in the clean audio, and slices each LDU with its own sync.
std::vector<double> IdealShares(const OffAirTruth& truth, std::span<const float> audio) {
    std::vector<double> times;
    size_t voiceFrames = 0;
    for (const OffAirLdu& ldu : truth.ldus) {
        tx::Append(times, ldu.symbolTimes);
        voiceFrames += ldu.voice.size();
    }
    const std::array<int8_t, kPhase1Sync.size()> sync = Phase1SyncSymbols();
    std::vector<double> shares;
    for (const ReceiveFilter filter : kReceiveFilters) {
        const std::vector<float> values = SampleAt(audio, times, tx::Modulation::C4fm,
                                                   {.rateHz = kRecordingRateHz}, filter, kPhase1InputFilter);
        size_t right = 0;
        std::span<const float> unread = values;
        for (const OffAirLdu& ldu : truth.ldus) {
            const std::vector<IdealVoiceFrame> frames =
                IdealLduVoice(unread.first(ldu.symbolTimes.size()), sync);
            unread = unread.subspan(ldu.symbolTimes.size());
            for (size_t i = 0; i < frames.size(); ++i) {
                right += frames[i].bits == ldu.voice[i];
            }
        }
        shares.push_back(static_cast<double>(right) / static_cast<double>(voiceFrames));
    }
    return shares;
}

// A band-limited resampler, for a second opinion on the straight lines.
std::vector<float> ResampleByFilter(const std::vector<float>& audio, uint32_t fromHz, uint32_t toHz) {
    constexpr unsigned kTapsPerPhase = 64;
    constexpr double kPassband = 0.45;
    int up = 1;
    int down = 1;
    FindResampleRatio(&up, &down, fromHz, toHz, 0);
    const auto resample = [&](const std::vector<float>& in) {
        TFIR_F32 filter;
        filter.SetFilterType(FilterType::LowPass);
        filter.SetInputRate(fromHz);
        filter.SetRateRatio(static_cast<unsigned>(up), static_cast<unsigned>(down));
        filter.SetHighCutoff(kPassband * std::min(fromHz, toHz));
        filter.SetTapCount(kTapsPerPhase * static_cast<unsigned>(std::max(up, down)));
        std::vector<float> out(filter.MaxOutputCount(in.size()));
        out.resize(static_cast<size_t>(filter.Process(out.data(), in.data(), static_cast<int>(in.size()))));
        return out;
    };
    // Its gain is measured, not assumed: a steady input comes out at the gain.
    const float gain =
        resample(std::vector<float>(size_t{2} * kTapsPerPhase * static_cast<size_t>(down), 1.0f)).back();
    std::vector<float> out = resample(audio);
    for (float& sample : out) {
        sample /= gain;
    }
    return out;
}

}  // namespace

std::optional<Curve> OffAirCurve() {
    const std::vector<float> recording = OffAirRecording();
    if (recording.empty()) {
        return std::nullopt;
    }
    const std::vector<TimedRecord> truth = Decode(recording);
    const double level = OuterLevel(recording);
    std::printf("offair,clean_records,%zu,outer_level,%.3f\n", truth.size(), level);
    const OffAirTruth ideal = FindOffAirTruth(recording);
    std::printf("offair,ldus,%zu,bits_corrected_in_clean_voice,%zu,samples_per_symbol", ideal.ldus.size(),
                ideal.bitsCorrected);
    for (const double samplesPerSymbol : ideal.samplesPerSymbol) {
        std::printf(",%.6f", samplesPerSymbol);
    }
    std::printf("\n");

    Curve curve{.name = "offair", .filterNames = {}, .points = {}};
    for (const ReceiveFilter filter : kReceiveFilters) {
        curve.filterNames.emplace_back(NameOf(filter));
    }
    curve.points = ForEachStep([&](size_t step, double noise) {
        size_t matched = 0;
        std::vector<double> idealByFilter(kReceiveFilters.size());
        for (uint32_t seed = 1; seed <= kSeedsPerStep; ++seed) {
            const tx::Channel channel{.rateHz = kRecordingRateHz,
                                      .noise = noise * level,
                                      .noiseSeed = static_cast<uint32_t>(step * kSeedsPerStep + seed)};
            std::vector<float> audio =
                tx::Quiet(static_cast<double>(recording.size()) / kRecordingRateHz, channel);
            for (size_t i = 0; i < audio.size(); ++i) {
                audio[i] += recording[i];
            }
            matched += std::ranges::count(Matches(truth, Decode(audio)), true);
            const std::vector<double> shares = IdealShares(ideal, audio);
            for (size_t f = 0; f < shares.size(); ++f) {
                idealByFilter[f] += shares[f] / kSeedsPerStep;
            }
        }
        return CurvePoint{
            .noise = noise,
            .decoder = static_cast<double>(matched) / static_cast<double>(kSeedsPerStep * truth.size()),
            .idealByFilter = idealByFilter};
    });
    return curve;
}

std::vector<OffAirAtRate> OffAirAtRates(const std::vector<uint32_t>& ratesHz, Resampling resampling) {
    const std::vector<float> recording = OffAirRecording();
    if (recording.empty()) {
        return {};
    }
    const std::vector<TimedRecord> truth = Decode(recording);
    std::vector<OffAirAtRate> results;
    for (const uint32_t rateHz : ratesHz) {
        const std::vector<float> audio = resampling == Resampling::StraightLines
                                             ? Interpolate(recording, kRecordingRateHz, rateHz)
                                             : ResampleByFilter(recording, kRecordingRateHz, rateHz);
        const std::vector<bool> matched = Matches(truth, Decode(audio, rateHz));
        OffAirAtRate result{.rateHz = rateHz, .records = truth.size(), .lost = {}};
        for (size_t i = 0; i < matched.size(); ++i) {
            if (!matched[i]) {
                result.lost.push_back(i);
            }
        }
        results.push_back(result);
    }
    return results;
}
