#include <gmock/gmock.h>

#include <limits>
#include <random>

#include "p25/phase2/HcpmMlse.h"
#include "p25/phase2/SgDemodHcpm.h"
#include "p25/sync/SyncDetector.h"
#include "p25/sync/SyncPatterns.h"
#include "transmitter/Modulator.h"

namespace {

constexpr int kSamplesPerSymbol = 16;
constexpr int kSyncEnd = kRampSymbols + 22;

tx::Bits Detect(SgDemodHcpm& demodulator, const std::array<float, 180>& samples) {
    tx::Bits bits(360);
    demodulator.DetectSymbols(0, samples, std::span(bits).first<360>());
    return bits;
}

TEST(Hcpm, AnUntrainedDetectorFollowsTheRampWhateverItsSamplesAndThenSumsOfNeighbours) {
    tx::Symbols sent = tx::RandomSymbols(180);
    std::ranges::copy(tx::Symbols{+1, -1, +1, -1, +1, -1, +1}, sent.begin());
    std::array<float, 180> samples{};
    for (size_t t = 0; t < samples.size(); ++t) {
        samples[t] = t < 7 ? 99 : static_cast<float>(sent[t] + sent[t - 1]) / 4;
    }
    SgDemodHcpm demodulator;
    EXPECT_EQ(tx::ToSymbols(Detect(demodulator, samples)), sent);
}

// However loud the samples, and whatever levels were learnt: the ramp is never left.
TEST(Hcpm, AnyInputIsDecidedAsTheRampForItsFirstSevenSymbols) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> loud(-1000, 1000);
    std::array<float, 180> samples{};
    std::ranges::generate(samples, [&] { return loud(random); });
    const DecisionLevels levelSets[] = {{0, 1, 2}, {0, 300, -300}, {5, 0.001f, -0.001f}, {-40, 60, -90}};
    for (const DecisionLevels& levels : levelSets) {
        SgDemodHcpm demodulator;
        demodulator.SetLevels(levels);
        const tx::Symbols detected = tx::ToSymbols(Detect(demodulator, samples));
        EXPECT_THAT(std::span(detected).first(7), testing::ElementsAre(+1, -1, +1, -1, +1, -1, +1))
            << levels[1];
    }
}

// Deciding each symbol by the best metric at its moment goes wrong on noise that the best path through the
// burst survives. After the ramp, every sequence of eight symbols is tried.
TEST(HcpmMlse, DecidesTheSequenceThatFitsBest) {
    constexpr size_t kRamp = 7;
    constexpr size_t kFree = 8;
    constexpr double kScale = 0.5;
    constexpr std::array<double, 4> kHalfSymbol = {+0.5, +1.5, -0.5, -1.5};
    const auto fit = [&](std::span<const uint8_t> states, std::span<const float> samples) {
        double cost = 0;
        for (size_t t = kRamp; t < states.size(); ++t) {
            const double error = samples[t] - (kHalfSymbol[states[t]] + kHalfSymbol[states[t - 1]]) * kScale;
            cost += error * error;
        }
        return cost;
    };

    std::mt19937 random(3);
    std::normal_distribution<float> noise(0, 0.25f);
    for (uint32_t trial = 1; trial <= 20; ++trial) {
        std::array<uint8_t, kRamp + kFree> states = {0, 2, 0, 2, 0, 2, 0};
        std::array<float, kRamp + kFree> samples{};
        for (size_t t = kRamp; t < states.size(); ++t) {
            states[t] = static_cast<uint8_t>(random() % 4);
            samples[t] = static_cast<float>((kHalfSymbol[states[t]] + kHalfSymbol[states[t - 1]]) * kScale) +
                         noise(random);
        }
        double best = std::numeric_limits<double>::infinity();
        std::array<uint8_t, kRamp + kFree> bestStates = states;
        for (uint32_t code = 0; code < 1u << 2 * kFree; ++code) {
            for (size_t t = 0; t < kFree; ++t) {
                states[kRamp + t] = static_cast<uint8_t>(code >> 2 * t & 3);
            }
            if (const double cost = fit(states, samples); cost < best) {
                best = cost;
                bestStates = states;
            }
        }
        HcpmMlse detector;
        std::array<uint8_t, kRamp + kFree> decided{};
        const double misfit = detector.Run(samples, decided);
        EXPECT_EQ(decided, bestStates) << "trial " << trial;
        EXPECT_NEAR(misfit, best, 1e-9);
    }
}

// The symbols after a sync reach into the stretch on which the levels are measured.
TEST(Hcpm, LocksOnTheSyncAndReadsTheBurstWhateverFollowsAtAnyLevelAndOffset) {
    const std::pair<double, double> levelsAndOffsets[] = {{0.25, 0}, {0.001, 0.002}, {48, -30}};
    for (uint32_t following = 0; following < 16; ++following) {
        tx::Symbols sent = {+1, -1, +1, -1, +1, -1};
        tx::Append(sent, kPhase2InboundSync);
        tx::Append(sent, tx::ToSymbols(tx::Pack({{following, 4}})));
        tx::Append(sent, tx::RandomSymbols(180 - sent.size(), following + 1));

        for (const auto& [level, offset] : levelsAndOffsets) {
            SCOPED_TRACE(testing::Message() << "symbols " << following << ", level " << level);
            const auto audio =
                tx::Modulate(sent, tx::Modulation::HCpm, {.rateHz = 96000, .level = level, .offset = offset});
            const auto search = std::span(audio).subspan(tx::kQuietSymbols * kSamplesPerSymbol);
            SgDemodHcpm demodulator;
            SyncDetector detector(demodulator, kPhase2InboundSync, kSamplesPerSymbol);
            const std::optional<int> fired = detector.Find(search.data(), static_cast<int>(search.size()));
            ASSERT_TRUE(fired);

            const int start = *fired - detector.PositionCorrection() - kSyncEnd * kSamplesPerSymbol;
            EXPECT_NEAR(start, -kSamplesPerSymbol / 2.0, 1);
            std::array<float, 180> samples{};
            for (int t = 0; t < 180; ++t) {
                samples[t] = search.data()[start + t * kSamplesPerSymbol];
            }
            const tx::Symbols detected = tx::ToSymbols(Detect(demodulator, samples));
            EXPECT_TRUE(std::equal(sent.begin() + kSyncEnd, sent.end(), detected.begin() + kSyncEnd));
        }
    }
}

// A MAC burst brings its own sync, from which it is decided; a burst without one leaves the levels alone.
TEST(Hcpm, EachBurstWithASyncIsDecidedWithLevelsFromIt) {
    tx::Symbols sent = {+1, -1, +1, -1, +1, -1};
    tx::Append(sent, kPhase2InboundSync);
    tx::Append(sent, tx::RandomSymbols(180 - sent.size(), 9));
    const auto audioAt = [&](double level, double offset) {
        return tx::Modulate(sent, tx::Modulation::HCpm, {.rateHz = 96000, .level = level, .offset = offset});
    };
    const size_t lead = tx::kQuietSymbols * kSamplesPerSymbol;
    // Trained on a sync at one level...
    const std::vector<float> trainingAudio = audioAt(0.25, 0);
    const auto training = std::span(trainingAudio).subspan(lead);
    SgDemodHcpm demodulator;
    SyncDetector detector(demodulator, kPhase2InboundSync, kSamplesPerSymbol);
    const std::optional<int> fired = detector.Find(training.data(), static_cast<int>(training.size()));
    ASSERT_TRUE(fired);
    const int start = *fired - detector.PositionCorrection() - kSyncEnd * kSamplesPerSymbol;

    // ... bursts arrive at others, and each is decided with its own.
    const auto fit = [&](double level, double offset) {
        const std::vector<float> burstAudio = audioAt(level, offset);
        std::array<float, 180> samples{};
        for (int t = 0; t < 180; ++t) {
            samples[t] = burstAudio[lead + static_cast<size_t>(start + t * kSamplesPerSymbol)];
        }
        tx::Bits bits = Detect(demodulator, samples);
        EXPECT_TRUE(demodulator.FitToBurstSync(0, samples, std::span(bits).first<360>())) << level;
        const tx::Symbols detected = tx::ToSymbols(Detect(demodulator, samples));
        EXPECT_TRUE(std::equal(sent.begin() + kSyncEnd, sent.end(), detected.begin() + kSyncEnd)) << level;
        return std::pair(demodulator.Levels(0), samples);
    };
    const auto [levels, samples] = fit(0.25, 0);
    const auto [louder, louderSamples] = fit(0.3, 0.02);
    EXPECT_NEAR((louder[1] - louder[2]) / (levels[1] - levels[2]), 1.2, 0.01);
    EXPECT_NEAR(louder[0] - levels[0], 0.02, 0.002);

    std::array<float, 180> voice{};
    std::ranges::copy(std::span(samples).subspan(kSyncEnd), voice.begin());
    tx::Bits bits = Detect(demodulator, voice);
    EXPECT_FALSE(demodulator.FitToBurstSync(0, voice, std::span(bits).first<360>()));

    // Impulses that push sync samples further out than their symbols slice the same, but the fit to them is
    // no sync's, and would leave levels that decide nothing right. Samples 7 to 27 lie between two sync
    // symbols: 12 and 18 to 20 between two +3, 24 to 27 between two -3.
    const struct {
        const char* name;
        std::vector<std::pair<int, float>> hits;  // sample, times the outer level
    } impulses[] = {{"apart", {{12, 6}, {25, -6}}}, {"together", {{18, 4}, {19, 4}}}, {"one", {{26, -12}}}};
    for (const auto& [name, hits] : impulses) {
        demodulator.SetLevels(louder);
        std::array<float, 180> hit = louderSamples;
        for (const auto& [sample, size] : hits) {
            hit[sample] += size * 0.3f;
        }
        tx::Bits hitBits = Detect(demodulator, hit);
        EXPECT_FALSE(demodulator.FitToBurstSync(0, hit, std::span(hitBits).first<360>())) << name;
        EXPECT_EQ(demodulator.Levels(0), louder) << name;
    }
}

// A MAC burst: the ramp, the sync with its symbols at `damaged` sent as +1, and traffic.
tx::Symbols MacBurst(std::span<const size_t> damaged) {
    tx::Symbols sent = {+1, -1, +1, -1, +1, -1};
    tx::Append(sent, kPhase2InboundSync);
    for (const size_t k : damaged) {
        sent[kRampSymbols + k] = +1;
    }
    tx::Append(sent, tx::RandomSymbols(180 - sent.size(), 4));
    return sent;
}

// Noise through the input filter passes for the inbound sync far more often than for the four-level ones, so
// the search takes none with a sample that slices wrong.
TEST(Hcpm, TheSearchTakesNoSyncWithASampleThatSlicesWrong) {
    // Two samples a symbol: between each symbol and the one before, then on the symbol. Between two symbols
    // of one sign the signal peaks; between two of opposite signs it is 0.
    std::vector<float> sync;
    for (size_t k = 0; k < kPhase2InboundSync.size(); ++k) {
        const int before = k > 0 ? kPhase2InboundSync[k - 1] : -1;
        sync.push_back((before > 0) == (kPhase2InboundSync[k] > 0) ? kPhase2InboundSync[k] * 4.0f / 3 : 0.0f);
        sync.push_back(kPhase2InboundSync[k] * 2.0f / 3);
    }
    sync.push_back(0);  // the levels are measured from the first symbol up to the one after the sync
    const auto train = [&](std::vector<float> samples) {
        SgDemodHcpm demodulator;
        const bool trained = demodulator.TrainOnSync(samples.data() + samples.size(), kPhase2InboundSync, 2);
        return std::pair(trained, demodulator.Quality());
    };
    EXPECT_EQ(train(sync), std::pair(true, 100.0f));

    const std::pair<size_t, float> damages[] = {{0, 3.6f}, {2, 1.0f}, {6, -0.5f}, {20, -1.0f}, {42, 0.5f}};
    for (const auto& [at, value] : damages) {
        std::vector<float> damaged = sync;
        damaged[at] = value;
        EXPECT_FALSE(train(damaged).first) << "sample " << at;
    }
}

// A demodulator trained by the search on a burst, and where the burst's first symbol lies in the audio.
struct Trained {
    SgDemodHcpm demodulator;
    int start = 0;
};

Trained TrainOn(const tx::Symbols& sent, double level) {
    const std::vector<float> audio =
        tx::Modulate(sent, tx::Modulation::HCpm, {.rateHz = 96000, .level = level});
    const auto search = std::span(audio).subspan(tx::kQuietSymbols * kSamplesPerSymbol);
    Trained trained;
    SyncDetector detector(trained.demodulator, kPhase2InboundSync, kSamplesPerSymbol);
    const std::optional<int> fired = detector.Find(search.data(), static_cast<int>(search.size()));
    EXPECT_TRUE(fired) << level;
    trained.start = fired.value_or(0) - detector.PositionCorrection() - kSyncEnd * kSamplesPerSymbol;
    return trained;
}

// The burst as sent at `level`, one sample a symbol from `start`.
std::array<float, 180> SampleBurst(const tx::Symbols& sent, double level, int start) {
    const std::vector<float> audio =
        tx::Modulate(sent, tx::Modulation::HCpm, {.rateHz = 96000, .level = level});
    std::array<float, 180> samples{};
    for (int t = 0; t < 180; ++t) {
        samples[t] =
            audio[tx::kQuietSymbols * kSamplesPerSymbol + static_cast<size_t>(start + t * kSamplesPerSymbol)];
    }
    return samples;
}

// The sequence detector takes the sync's first symbol for the ramp's last at every level, so a burst's sync
// is judged alike at every level: two of its symbols may be wrong, but not three.
TEST(Hcpm, ABurstsSyncToleratesTheSameErrorsAtEveryLevel) {
    constexpr size_t kDamagedSymbols[] = {4, 12, 16};  // each a +3
    for (const double level : {0.001, 0.25, 2.9, 3.3, 48.0}) {
        // Levels and timing from a clean sync at this level, and bursts whose syncs are damaged.
        const Trained trained = TrainOn(MacBurst({}), level);
        for (size_t wrong = 0; wrong <= std::size(kDamagedSymbols); ++wrong) {
            SCOPED_TRACE(testing::Message() << "level " << level << ", " << wrong << " wrong");
            const std::array<float, 180> samples =
                SampleBurst(MacBurst(std::span(kDamagedSymbols).first(wrong)), level, trained.start);
            SgDemodHcpm burst = trained.demodulator;
            tx::Bits bits = Detect(burst, samples);
            EXPECT_EQ(burst.FitToBurstSync(0, samples, std::span(bits).first<360>()), wrong <= 2);
        }
    }
}

// A clean sync far fainter or louder than its slot's radio sends is no burst of that radio's: a reflection
// in near-silence, or another system's. A fit more than four times off the slot's scale is refused, and
// leaves its levels.
TEST(Hcpm, ABurstsSyncFarFromItsSlotsLevelIsRefused) {
    constexpr double kLevel = 0.25;
    const Trained trained = TrainOn(MacBurst({}), kLevel);
    const std::pair<double, bool> ratios[] = {
        {0.01, false}, {0.2, false}, {0.3, true}, {3, true}, {5, false}};
    for (const auto& [ratio, taken] : ratios) {
        const std::array<float, 180> samples = SampleBurst(MacBurst({}), kLevel * ratio, trained.start);
        SgDemodHcpm burst = trained.demodulator;
        tx::Bits bits = Detect(burst, samples);
        EXPECT_EQ(burst.FitToBurstSync(0, samples, std::span(bits).first<360>()), taken) << ratio;
        EXPECT_EQ(burst.Levels(0) == trained.demodulator.Levels(0), !taken) << ratio;
    }
}

}  // namespace

// A superframe's samples at 96 kHz in which the bursts given are MAC bursts, each `delaySamples` later than
// the frame's count, with nothing sent between them.
struct SentBurst {
    int burst;
    int delaySamples;
};

std::vector<float> FrameOf(std::initializer_list<SentBurst> bursts, double level, int start) {
    constexpr int kBurstSamples = kBurstSymbols * kSamplesPerSymbol;
    std::vector<float> frame(static_cast<size_t>(kSuperframeBursts * kBurstSamples));
    const std::vector<float> audio =
        tx::Modulate(MacBurst({}), tx::Modulation::HCpm, {.rateHz = 96000, .level = level});
    // Sample `start` after the burst's first symbol in the audio is its first sampling instant.
    const int first = static_cast<int>(tx::kQuietSymbols) * kSamplesPerSymbol + start;
    for (const auto [burst, delay] : bursts) {
        for (int i = 0; i < std::ssize(audio); ++i) {
            const int at = burst * kBurstSamples + delay + i - first;
            if (at >= 0 && at < std::ssize(frame)) {
                frame[static_cast<size_t>(at)] += audio[static_cast<size_t>(i)];
            }
        }
    }
    return frame;
}

// Reads the bursts of a frame in order, as the decoder does, and restarts it where the last one with a sync
// lay. Returns the restart's delay.
int ReadAndRestart(SgDemodHcpm& demodulator, std::span<const float> frame,
                   std::initializer_list<int> bursts) {
    int restart = 0;
    size_t restartingSlot = 0;
    for (const int burst : bursts) {
        const BurstWindow window(frame, burst * kBurstSymbols * kSamplesPerSymbol, kSamplesPerSymbol);
        std::array<uint8_t, kBurstBits> bits{};
        const auto slot = static_cast<size_t>(kSlotOfBurst[burst]);
        if (const BurstReading reading = demodulator.ReadBurst(slot, window, bits); reading.hasSync) {
            restart = reading.delaySamples;
            restartingSlot = slot;
        }
    }
    demodulator.MoveTimings(restartingSlot, restart);
    return restart;
}

// At a restart, a slot that heard no sync moves as the receiver's clock moved every burst: the restart's
// delay less where the restarting burst's radio lay when the frame began. When that radio has replaced its
// slot's last one within the frame, it is that radio's place that counts, not the last one's; else the silent
// slot would end as far off as the two radios lie apart. Either slot may be the silent one.
TEST(Hcpm, ASilentSlotMovesWithTheClockWhenTheOtherSlotsRadioChanges) {
    constexpr double kLevel = 0.25;
    constexpr int kSilentRadio = 48;  // three symbols late
    constexpr int kNextRadio = 24;    // the other slot's next radio, one and a half
    constexpr int kClock = 6;         // moved every burst in a superframe: about 200 ppm
    const Trained trained = TrainOn(MacBurst({}), kLevel);
    for (const size_t silent : {0u, 1u}) {
        SCOPED_TRACE(testing::Message() << "time slot " << silent + 1 << " silent");
        const size_t other = 1 - silent;
        // The SACCHs: burst 10 is time slot 1's, burst 11 time slot 2's. The first burst of each slot's
        // traffic: 1 and 0.
        const int silentSacch = silent == 0 ? kFirstSacchBurst : kFirstSacchBurst + 1;
        const int otherSacch = silent == 0 ? kFirstSacchBurst + 1 : kFirstSacchBurst;
        const int otherFirst = static_cast<int>(silent);
        SgDemodHcpm demodulator = trained.demodulator;
        // Both slots' radios heard, and the frame restarted on the later SACCH.
        const std::vector<float> both =
            FrameOf({{silentSacch, kSilentRadio}, {otherSacch, 0}}, kLevel, trained.start);
        ReadAndRestart(demodulator, both, {kFirstSacchBurst, kFirstSacchBurst + 1});
        const int otherRadio = demodulator.DelaySamples(other);
        ASSERT_NEAR(demodulator.DelaySamples(silent) - otherRadio, kSilentRadio, 1);
        // The silent slot hears nothing while the other's next radio calls, later than the last.
        const std::vector<float> next =
            FrameOf({{otherFirst, otherRadio + kNextRadio}, {otherSacch, otherRadio + kNextRadio + kClock}},
                    kLevel, trained.start);
        ReadAndRestart(demodulator, next, {otherFirst, otherSacch});
        EXPECT_NEAR(demodulator.DelaySamples(other), 0, 1);
        EXPECT_NEAR(demodulator.DelaySamples(silent), kSilentRadio - kNextRadio, 1);
    }
}

// A burst without a signal, as an edited or generated recording has, would be decided as whatever its slot's
// levels make of a constant: with those of a radio tuned low, a run of +1, whose DUID reads as a 4V burst. It
// is decided as nothing, whatever the slot's levels, and however far the bursts on either side lie within
// the reach, their ramps and guards in its window. A burst of signal, even one far fainter, is read.
TEST(Hcpm, ABurstWithoutASignalIsNotDecidedWhateverTheSlotsLevels) {
    constexpr double kLevel = 0.25;
    constexpr int kReachSamples = SgDemodHcpm::kReachSymbols * kSamplesPerSymbol;
    constexpr int kSilent = 1;  // time slot 1's first traffic burst
    const Trained trained = TrainOn(MacBurst({}), kLevel);
    std::vector<float> dithered(static_cast<size_t>(kSuperframeSymbols * kSamplesPerSymbol));
    std::mt19937 random(3);
    std::uniform_int_distribution<int> steps(-1, 1);
    std::ranges::generate(dithered, [&] { return static_cast<float>(steps(random)) / 32768; });
    const std::pair<const char*, std::vector<float>> silences[] = {
        {"zeros", std::vector<float>(dithered.size())},
        {"a constant", std::vector<float>(dithered.size(), 0.3f)},
        {"16-bit dither", dithered},
        {"neighbours within the reach",
         FrameOf({{kSilent - 1, kReachSamples}, {kSilent + 1, -kReachSamples}}, kLevel, trained.start)},
    };
    const double scale = (trained.demodulator.Levels(0)[1] - trained.demodulator.Levels(0)[2]) / 4;
    for (const double offsetPerScale : {-0.6, 0.0, 0.6}) {
        SgDemodHcpm demodulator = trained.demodulator;
        DecisionLevels levels = demodulator.Levels(0);
        levels[0] += static_cast<float>(offsetPerScale * scale);
        demodulator.SetLevels(levels);
        for (const auto& [name, frame] : silences) {
            const BurstWindow window(frame, kSilent * kBurstSymbols * kSamplesPerSymbol, kSamplesPerSymbol);
            std::array<uint8_t, kBurstBits> bits{};
            EXPECT_TRUE(demodulator.ReadBurst(0, window, bits).noSignal)
                << name << ", offset " << offsetPerScale;
        }
    }
    for (const double level : {0.001, kLevel}) {
        SgDemodHcpm demodulator = TrainOn(MacBurst({}), level).demodulator;
        const std::vector<float> frame = FrameOf({{kSilent, 0}}, level, trained.start);
        const BurstWindow window(frame, kSilent * kBurstSymbols * kSamplesPerSymbol, kSamplesPerSymbol);
        std::array<uint8_t, kBurstBits> bits{};
        const BurstReading reading = demodulator.ReadBurst(0, window, bits);
        EXPECT_FALSE(reading.noSignal) << level;
        EXPECT_TRUE(reading.hasSync) << level;
    }
}
