// From 8 kHz speech to the host's block. The pretend codec supplies the speech, so that it is known exactly.
#include <gmock/gmock.h>

#include <cmath>
#include <numbers>

#include "p25/TestEngine.h"

namespace {

using testing::Each;

constexpr float kScale = 3.0f / 2048;

class Speaker : public TestEngine {
public:
    explicit Speaker(uint32_t hostRateHz = 48000) : TestEngine(hostRateHz) {
        (*this)->RemoveStandard(Standard::P25);
        (*this)->OpenCodec(false);
    }

    // The codec returns so many frames of 20 ms, all at one level.
    void Deliver(int frames, int16_t level = 2048) {
        PcmBuffer pcm;
        pcm.fill(level);
        for (int i = 0; i < frames; ++i) {
            direct.DeliverPcm(pcm);
        }
    }

    // Feeds silence, and tells for how long something was played.
    double ListenMs(uint32_t ms) {
        played.clear();
        FeedSilence(ms);
        return 1000.0 * static_cast<double>(std::ssize(played) - std::ranges::count(played, 0.0f)) / rateHz;
    }
};

TEST(VoiceOutput, ATonePlaysCleanlyAtEveryRateThoughItArrivesInBursts) {
    constexpr double kStep = 2 * std::numbers::pi * 1000;
    for (const uint32_t rateHz : {8000, 11025, 32000, 44100, 48000, 192000, 384000}) {
        Speaker speaker(rateHz);
        speaker.blockFrames = rateHz * 45 / 1000;
        for (int burst = 0, n = 0; burst < 6; ++burst) {
            for (int frame = 0; frame < 9; ++frame) {
                PcmBuffer pcm;
                std::ranges::generate(pcm, [&] { return std::lround(20480 * std::sin(kStep * n++ / 8000)); });
                speaker.direct.DeliverPcm(pcm);
            }
            speaker.FeedSilence(180);
        }
        EXPECT_FALSE(speaker.channelsDiffered);

        // A sine obeys y[n - 1] + y[n + 1] = 2 cos(step) y[n]; a gap, a jump or an image does not.
        const std::span<const float> tone = std::span(speaker.played).subspan(rateHz / 4);
        double worst = 0;
        double power = 0;
        for (size_t n = 1; n + 1 < tone.size(); ++n) {
            worst =
                std::max(worst, std::abs(tone[n - 1] + tone[n + 1] - 2 * std::cos(kStep / rateHz) * tone[n]));
            power += tone[n] * tone[n];
        }
        EXPECT_LT(worst, 0.01) << rateHz;
        EXPECT_NEAR(std::sqrt(2 * power / std::ssize(tone)), 20480 * kScale, 0.1) << rateHz;
    }
}

TEST(VoiceOutput, StartsAbove300MsAndPlaysToTheLastSample) {
    for (const uint32_t rateHz : {48000, 44100}) {
        Speaker speaker(rateHz);
        speaker.Deliver(15);
        EXPECT_EQ(speaker.ListenMs(100), 0);
        speaker.Deliver(1);
        EXPECT_NEAR(speaker.ListenMs(400), 320, 0.1);
        EXPECT_EQ(speaker.direct.wakes, 2) << "for the two whole blocks played from under 40 ms";
    }
}

TEST(VoiceOutput, DropsVoiceThatNeverFillsTheBuffer) {
    Speaker speaker;
    const auto lateBurstsMs = [&](uint32_t pauseMs) {
        speaker.Deliver(8);
        speaker.FeedSilence(pauseMs);
        speaker.Deliver(8);
        return speaker.ListenMs(1000);
    };
    EXPECT_EQ(lateBurstsMs(610), 0);
    EXPECT_NEAR(lateBurstsMs(600), 320, 0.1);
    // Once something has played, half of that patience is used up.
    EXPECT_NEAR(lateBurstsMs(300), 320, 0.1);
    EXPECT_EQ(lateBurstsMs(310), 0);
}

TEST(VoiceOutput, AFullRingStartsOverAndALongBlockGetsOnlyWhatThereIs) {
    Speaker speaker;
    speaker.blockFrames = 96000;
    speaker.Deliver(79 + 20);
    EXPECT_NEAR(speaker.ListenMs(2000), 400, 0.1);
    EXPECT_THAT(std::span(speaker.played).first(19200), Each(testing::FloatNear(2048 * kScale, 0.001f)));
}

TEST(VoiceOutput, TheAgcSteersTowardsOneWithinItsRangeAndStartsAfreshAfterACall) {
    Speaker speaker;
    speaker->SetAgc(1);
    const std::pair<int16_t, float> cases[] = {
        {1000, 1.0f},
        {400, 1.0f},
        {100, 100 * kScale * 3.1623f},
        {30, 30 * kScale},  // too quiet to move the gain
        {20000, 20000 * kScale * 0.31623f},
    };
    for (const auto& [level, expected] : cases) {
        speaker.Deliver(20, level);
        speaker.ListenMs(1500);
        EXPECT_NEAR(speaker.played[size_t{48} * 380], expected, 0.001) << level;
    }
}

TEST(Agc, MovesAtItsTwoRates) {
    std::array quiet = {0.5f, 0.5f};
    Agc().Process(quiet);
    EXPECT_FLOAT_EQ(quiet[0], 0.5f * 1.024f);
    EXPECT_FLOAT_EQ(quiet[1], 0.5f * (1.024f + 0.048f * (1 - std::sqrt((0.25f + 0.512f * 0.512f) / 2))));
    std::array loud = {-3.0f};
    Agc().Process(loud);
    EXPECT_FLOAT_EQ(loud[0], -3 * 0.968f);
}

}  // namespace
