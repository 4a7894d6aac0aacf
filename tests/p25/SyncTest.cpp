#include <gmock/gmock.h>

#include <cmath>
#include <numeric>
#include <random>

#include "p25/sync/SgDemod4Fsk.h"
#include "p25/sync/SyncDetector.h"
#include "p25/sync/SyncPatterns.h"

namespace {

// Rates every position by the script, and records what it is asked to train on.
class ScriptedDemod final : public ISgDemod {
public:
    bool TrainOnSync(const float* p, SyncPattern, int) override {
        trainedAt.push_back(p);
        quality_ = qualityAt(p);
        levels = {quality_, 0, 0};
        return quality_ >= 0;
    }
    float Quality() const override { return quality_; }
    DecisionLevels GetLevels() const override { return levels; }
    void SetLevels(const DecisionLevels& chosen) override { levels = chosen; }
    int SyncOffset() const override { return 5; }

    std::function<float(const float*)> qualityAt = [](const float*) { return 50.0f; };
    std::vector<const float*> trainedAt;
    DecisionLevels levels{};

private:
    float quality_ = 0;
};

// Writes a sync that matches at the `run` positions from `first` on.
void PlantSync(float* first, SyncPattern pattern, int samplesPerSymbol, int run) {
    float* symbol = first - std::ssize(pattern) * samplesPerSymbol;
    for (const int16_t value : pattern) {
        std::fill_n(symbol, run, value);
        symbol += samplesPerSymbol;
    }
}

// The rule itself, with no short cut: the positions at which a run of a usable length has just ended.
std::vector<int> PlainSearch(const float* samples, int count, SyncPattern pattern, int samplesPerSymbol) {
    std::vector<int> hits;
    std::vector<float> values(pattern.size());
    for (int i = 0, run = 0; i < count; ++i) {
        for (ptrdiff_t k = 0; k < std::ssize(pattern); ++k) {
            values[k] = samples[i + (k - std::ssize(pattern)) * samplesPerSymbol];
        }
        const float mean = std::accumulate(values.begin(), values.end(), 0.0f) / std::ssize(values);
        const auto agrees = [mean](float value, int16_t symbol) { return (value > mean) == (symbol > 0); };
        if (std::ranges::equal(values, pattern, agrees)) {
            ++run;
            continue;
        }
        // The shortest run that counts has one position to train on, past two at its start and four at its
        // end.
        if (run >= 7 && run <= samplesPerSymbol) {
            hits.push_back(i);
        }
        run = 0;
    }
    return hits;
}

TEST(SyncDetector, TheFastSearchDecidesAsThePlainRuleDoesInBlocksOfAnyLength) {
    constexpr int kLead = 600;
    constexpr int kCount = 100000;
    const std::pair<SyncPattern, int> cases[] = {
        {kPhase1Sync, 20}, {kPhase2OutboundSync, 16}, {kPhase2InboundSync, 16}};
    for (const auto& [pattern, samplesPerSymbol] : cases) {
        // Syncs with runs of every length, some of them broken up by the noise.
        std::mt19937 random(samplesPerSymbol);
        std::vector<float> signal(kLead + kCount);
        float* const samples = signal.data() + kLead;
        for (int i = 0; i < kCount - 100; i += 500 + static_cast<int>(random() % 40)) {
            PlantSync(samples + i, pattern, samplesPerSymbol,
                      1 + static_cast<int>(random() % samplesPerSymbol));
        }
        std::uniform_real_distribution<float> noise(-2.6f, 2.6f);
        for (float& sample : signal) {
            sample += 5 + noise(random);
        }
        const std::vector<int> expected = PlainSearch(samples, kCount, pattern, samplesPerSymbol);
        ASSERT_GT(expected.size(), 30u);

        for (const int block : {1, 7, 11, 12, 33, 1000, kCount}) {
            ScriptedDemod demodulator;
            SyncDetector detector(demodulator, pattern, samplesPerSymbol);
            std::vector<int> hits;
            for (int at = 0; at < kCount;) {
                const int count = std::min(block, kCount - at);
                if (const std::optional<int> index = detector.Find(samples + at, count)) {
                    hits.push_back(at + *index);
                    at += *index + 1;
                } else {
                    at += count;
                }
            }
            EXPECT_EQ(hits, expected) << pattern.size() << " symbols, blocks of " << block;
        }
    }
}

TEST(SyncDetector, TakesTheEarliestOfTheBestPositionsInsideTheRun) {
    std::vector<float> signal(700);
    float* const first = &signal[600];
    PlantSync(first, kPhase1Sync, 20, 15);
    ScriptedDemod demodulator;
    SyncDetector detector(demodulator, kPhase1Sync, 20);

    demodulator.qualityAt = [&](const float* p) { return p == first + 6 || p == first + 8 ? 80.9f : 30.0f; };
    const std::optional<SyncHit> hit = SyncSearch({&detector, 1}, first - 10, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->position, 10 + 6 - demodulator.SyncOffset());
    EXPECT_EQ(detector.Quality(), 80);
    EXPECT_EQ(demodulator.levels[0], 80.9f);
    EXPECT_EQ(demodulator.trainedAt.front(), first + 2);
    EXPECT_EQ(demodulator.trainedAt.back(), first + 10);

    demodulator.qualityAt = [&](const float* p) { return p < first + 6 ? -1.0f : 0.0f; };
    EXPECT_FALSE(SyncSearch({&detector, 1}, first - 10, 100));
}

// Levels of 10 + 2 x symbol: thresholds at 10, 14 and 6.
std::vector<float> CleanSync(SyncPattern pattern = kPhase1Sync) {
    std::vector<float> sync;
    sync.reserve(pattern.size());
    for (const int16_t symbol : pattern) {
        sync.push_back(10.0f + 2.0f * static_cast<float>(symbol));
    }
    return sync;
}

TEST(SgDemod4Fsk, LearnsItsLevelsFromTheSyncAndRatesItsSpread) {
    SgDemod4Fsk demodulator;
    // The first two symbols, both +3, are moved apart by `spread`.
    const auto train = [&](float spread) {
        std::vector<float> sync = CleanSync();
        sync[0] += spread;
        sync[1] -= spread;
        return demodulator.TrainOnSync(sync.data() + sync.size(), kPhase1Sync, 1);
    };
    ASSERT_TRUE(train(0));
    EXPECT_EQ(demodulator.Quality(), 100);
    ASSERT_TRUE(train(1));
    EXPECT_NEAR(demodulator.Quality(), 100 * (1 - std::sqrt(2.0 / 23) / 1.6), 0.01);
    // A spread beyond the limit, 0.4 of the distance from the middle to the upper level, rates 0 and keeps
    // the levels. (The second symbol then slices wrong and is left out of the levels, which widens the
    // limit.)
    train(9);
    EXPECT_EQ(demodulator.Quality(), 0);

    std::array<uint8_t, 6> codes;
    demodulator.SliceSymbols(codes, std::array{14.1f, 14.0f, 10.1f, 10.0f, 6.1f, 6.0f});
    EXPECT_THAT(codes, testing::ElementsAre(1, 0, 0, 2, 2, 3));

    // Two of the sync's symbols may slice wrong, but not three.
    const auto trainWithInner = [&](int count) {
        std::vector<float> sync = CleanSync();
        std::fill_n(sync.begin(), count, 12.5f);
        return demodulator.TrainOnSync(sync.data() + sync.size(), kPhase1Sync, 1);
    };
    EXPECT_TRUE(trainWithInner(2));
    EXPECT_GT(demodulator.Quality(), 0);
    EXPECT_FALSE(trainWithInner(3));
}

double Spread(const std::vector<double>& values) {
    const double mean = std::accumulate(values.begin(), values.end(), 0.0) / std::ssize(values);
    double squares = 0;
    for (const double value : values) {
        squares += (value - mean) * (value - mean);
    }
    return std::sqrt(squares / static_cast<double>(values.size() - 1));
}

// Noise pushed two symbols of the sync across a threshold: the levels are those of the others, and the
// distance of every symbol from the middle counts against the quality.
TEST(SgDemod4Fsk, LeavesTheSymbolsThatSliceWrongOutOfItsLevels) {
    struct Case {
        SyncPattern pattern;
        int16_t damaged;  // the first two symbols sent as this are received as `received`
        float received;
    };
    const Case cases[] = {
        {kPhase1Sync, +3, 12.5f},         {kPhase1Sync, -3, 7.0f},         {kPhase1Sync, +3, 9.0f},
        {kPhase2OutboundSync, +3, 13.0f}, {kPhase2OutboundSync, -3, 7.5f}, {kPhase2OutboundSync, +3, 8.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.pattern.size() << " symbols, " << c.damaged << " as " << c.received);
        std::vector<float> sync = CleanSync(c.pattern);
        for (int damaged = 0; float& value : sync) {
            if (value == 10.0f + 2.0f * c.damaged && damaged++ < 2) {
                value = c.received;
            }
        }
        SgDemod4Fsk demodulator;
        ASSERT_TRUE(demodulator.TrainOnSync(sync.data() + sync.size(), c.pattern, 1));
        const DecisionLevels levels = demodulator.GetLevels();
        EXPECT_NEAR(levels[0], 10, 1e-5);
        EXPECT_NEAR(levels[1], 14, 1e-5);
        EXPECT_NEAR(levels[2], 6, 1e-5);

        std::vector<double> distances;
        distances.reserve(sync.size());
        for (const float value : sync) {
            distances.push_back(std::abs(value - 10.0));
        }
        EXPECT_NEAR(demodulator.Quality(), 100 * (1 - Spread(distances) / 1.6), 0.01);
    }
}

}  // namespace
