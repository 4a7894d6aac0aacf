#include <gtest/gtest.h>

#include "p25/sync/SgDemodHcpm.h"
#include "p25/sync/SyncDetector.h"
#include "p25/sync/SyncPatterns.h"
#include "transmitter/Modulator.h"

namespace {

constexpr int kSamplesPerSymbol = 16;
constexpr int kRampSymbols = 6;
constexpr int kSyncEnd = kRampSymbols + 22;

tx::Bits Detect(SgDemodHcpm& demodulator, const std::array<float, 180>& samples) {
    tx::Bits bits(360);
    demodulator.DetectSymbols(samples, std::span(bits).first<360>());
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

}  // namespace
