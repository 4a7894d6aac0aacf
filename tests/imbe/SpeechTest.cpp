// Real speech off the air, through the whole engine, against an independent decode of it.
#include <gmock/gmock.h>

#include "imbe/Likeness.h"
#include "p25/Recording.h"
#include "p25/TestEngine.h"

namespace {

class OffAirSpeech : public testing::TestWithParam<uint32_t> {};

TEST_P(OffAirSpeech, SoundsLikeAnIndependentDecode) {
    const std::filesystem::path referencePath = KVD_RECORDINGS_DIR "/off-air-phase1-voice-8k.wav";
    const std::vector<float> recording = OffAirRecording();
    if (recording.empty() || !std::filesystem::exists(referencePath)) {
        GTEST_SKIP() << "The recordings are absent";
    }

    TestEngine engine(GetParam());
    engine->SetAgc(false);
    engine.Feed(Interpolate(recording, kRecordingRateHz, GetParam()));
    engine.FeedSilence(1000);

    const double likeness = Likeness(ReadWav(referencePath), Interpolate(engine.played, GetParam(), 8000));
    RecordProperty("likeness", std::to_string(likeness));
    EXPECT_GE(likeness, 0.93);

    // The host's full scale is 48. This talker peaks some 28 dB below it.
    EXPECT_THAT(std::ranges::max(engine.played), testing::AllOf(testing::Gt(1.0f), testing::Lt(4.0f)));
}

INSTANTIATE_TEST_SUITE_P(Rates, OffAirSpeech, testing::Values(44100, 48000),
                         testing::PrintToStringParamName());

}  // namespace
