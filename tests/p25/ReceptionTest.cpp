// From discriminator audio to call records, under the conditions that a receiver meets.
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "p25/Recording.h"
#include "p25/TestEngine.h"
#include "p25/sync/SyncPatterns.h"
#include "transmitter/Modulator.h"
#include "transmitter/Phase1.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class OffAir : public testing::TestWithParam<uint32_t> {};

TEST_P(OffAir, EveryFrameOfBothCallsIsReported) {
    const std::vector<float> recording = OffAirRecording();
    if (recording.empty()) {
        GTEST_SKIP() << "The recording is absent";
    }
    TestEngine engine(GetParam());
    engine.Feed(Interpolate(recording, kRecordingRateHz, GetParam()));
    EXPECT_THAT(engine.Records(), IsTheOffAirRecords());
}

INSTANTIATE_TEST_SUITE_P(Rates, OffAir, testing::Values(32000, 44100, 48000, 96000, 192000),
                         testing::PrintToStringParamName());

std::vector<float> CallAudio(const tx::Channel& channel) {
    return tx::Modulate(tx::VoiceCall(0x5A5, {}), tx::Modulation::C4fm, channel);
}

auto IsTheCall() {
    const std::string voice = "APCO;V;Type: FDMA;TGID: 101;SID: 4501;ALGID: 128;MFID: 0;Cc: 1445";
    return testing::ResultOf(WithoutBer,
                             ElementsAre("APCO;V;Type: FDMA;ALGID: 128;MFID: 0;Cc: 1445", voice, voice));
}

TEST(Reception, RecordsDoNotDependOnRateLevelOffsetNoiseOrClock) {
    const tx::Channel channels[] = {
        {.rateHz = 11025}, {.rateHz = 16000},      {.rateHz = 44100},       {.rateHz = 62500},
        {.rateHz = 96000}, {.rateHz = 176400},     {.rateHz = 192000},      {.rateHz = 384000},
        {.level = 1e-6},   {.level = 30000},       {.offset = 5},           {.level = 0.01, .offset = -0.9},
        {.noise = 0.05},   {.clockErrorPpm = 150}, {.clockErrorPpm = -150},
    };
    for (const tx::Channel& channel : channels) {
        TestEngine engine(channel.rateHz);
        engine.Feed(CallAudio(channel));
        EXPECT_THAT(engine.Records(), IsTheCall()) << "channel " << &channel - channels;
    }
}

TEST(Reception, RecordsDoNotDependOnHowTheAudioIsCut) {
    const std::vector<float> audio = CallAudio({.rateHz = 32000, .noise = 0.02});
    for (const size_t blockFrames : {1, 7, 159, 1365, 1366, 100000}) {
        TestEngine engine(32000);
        engine.blockFrames = blockFrames;
        engine.Feed(audio);
        EXPECT_THAT(engine.Records(), IsTheCall()) << "blocks of " << blockFrames;
    }
}

TEST(Reception, FollowsAChangeOfRateEvenInTheMiddleOfAFrame) {
    TestEngine engine;
    for (const uint32_t rateHz : {4000, 48000, 44100, 192000}) {
        const std::vector<float> audio = CallAudio({.rateHz = rateHz});
        engine.rateHz = rateHz;
        engine.events.clear();
        engine.Feed(audio);
        if (rateHz > 4000) {
            EXPECT_THAT(engine.Records(), IsTheCall()) << rateHz;
        }
        engine.Feed(std::span(audio).first(audio.size() / 3));
    }
}

TEST(Reception, SamplesThatAreNotFiniteCountAsZero) {
    using Limits = std::numeric_limits<float>;
    std::vector<float> audio = CallAudio({.rateHz = 96000});
    const float oddities[] = {Limits::quiet_NaN(), Limits::infinity(), -Limits::infinity()};
    for (size_t i = 0; i < audio.size(); i += 101) {
        audio[i] = oddities[i % 3];
    }
    TestEngine engine(96000);
    engine.Feed(std::vector<float>(1000, Limits::max()));
    engine.Feed(audio);
    EXPECT_THAT(engine.Records(), IsTheCall());
}

// Random symbols, with a sync word of outer symbols at the head of every burst.
tx::Symbols ForeignTraffic(uint32_t syncWord, bool twoLevels) {
    tx::Symbols symbols = tx::RandomSymbols(12000, syncWord);
    for (size_t i = 0; i < symbols.size(); ++i) {
        if (const size_t bit = i % 144; bit < 24) {
            symbols[i] = (syncWord >> bit & 1) != 0 ? 3 : -3;
        } else if (twoLevels) {
            symbols[i] = symbols[i] > 0 ? 3 : -3;
        }
    }
    return symbols;
}

TEST(Reception, OtherDigitalModesAndNoiseGiveNoRecord) {
    TestEngine engine;
    engine->SetNetIds(1, 2, 3, true);
    // Audio made for another rate is traffic at another symbol rate: 4800, 2400 and 9600 Hz.
    for (const uint32_t rateHz : {48000, 96000, 24000}) {
        for (const bool twoLevels : {false, true}) {
            engine.Feed(tx::Modulate(ForeignTraffic(0x439B4D + rateHz, twoLevels), tx::Modulation::C4fm,
                                     {.rateHz = rateHz, .noise = 0.01}));
        }
    }
    engine.Feed(tx::Modulate(ForeignTraffic(0x2C71B3, false), tx::Modulation::HDqpsk));
    engine.Feed(CallAudio({.level = -0.25}));
    engine.Feed(tx::Quiet(5, {.noise = 0.3}));
    EXPECT_THAT(engine.Records(), IsEmpty());
    EXPECT_EQ(std::ranges::count(engine.played, 0.0f), std::ssize(engine.played));
}

size_t FramesDecoded(const TestEngine& engine) {
    return std::ranges::count(engine.events, EventCode::FrameDecoded, &DecoderDriver::Event::code);
}

std::vector<float> Tone(double frequencyHz, double seconds, uint32_t rateHz = 48000) {
    std::vector<float> tone(static_cast<size_t>(seconds * rateHz));
    for (size_t i = 0; i < tone.size(); ++i) {
        tone[i] = static_cast<float>(0.3 * std::sin(2 * std::numbers::pi * frequencyHz * i / rateHz));
    }
    return tone;
}

// The sync tolerates noise in a few of its symbols, which must not let it find frames in what holds none. A
// short version of the FalseSyncs benchmark, which runs for hours.
TEST(Reception, NoFrameIsFoundInNoiseSilenceTonesOrDrift) {
    std::vector<std::pair<const char*, std::vector<float>>> signals;
    for (const double noise : {1e-4, 0.01, 0.3, 1.0, 10.0}) {
        signals.emplace_back("noise", tx::Quiet(20, {.noise = noise, .noiseSeed = 5}));
    }
    signals.emplace_back("silence", std::vector<float>(size_t{20} * 48000));
    for (const double frequencyHz : {300.0, 1200.0, 2400.0}) {
        signals.emplace_back("tone", Tone(frequencyHz, 10));
    }
    // A carrier drifting slowly through the discriminator's range.
    std::vector<float> drift = tx::Quiet(20, {.noise = 0.02, .noiseSeed = 6});
    for (size_t i = 0; i < drift.size(); ++i) {
        drift[i] += static_cast<float>(0.5 * std::sin(0.2 * static_cast<double>(i) / 48000));
    }
    signals.emplace_back("drift", std::move(drift));

    for (const auto& [name, audio] : signals) {
        TestEngine engine;
        engine.Feed(audio);
        EXPECT_EQ(FramesDecoded(engine), 0u) << name << " " << &name - &signals.front().first;
        EXPECT_THAT(engine.Records(), IsEmpty()) << name;
    }
}

// Every sync of the call with `inner` of its outer symbols sent as inner ones.
tx::Symbols CallWithDamagedSyncs(int inner) {
    tx::Symbols call = tx::VoiceCall(0x5A5, {});
    const tx::Symbols sync(call.begin(), call.begin() + kPhase1Sync.size());
    for (auto at = call.begin();
         (at = std::search(at, call.end(), sync.begin(), sync.end())) != call.end();) {
        for (int k = 0; k < inner; ++k) {
            at[1 + 7 * k] /= 3;
        }
        at += std::ssize(sync);
    }
    return call;
}

TEST(Reception, ASyncWithTwoSymbolsWrongIsFoundAndOneWithThreeIsNot) {
    TestEngine tolerated;
    tolerated.Feed(tx::Modulate(CallWithDamagedSyncs(2), tx::Modulation::C4fm));
    EXPECT_THAT(tolerated.Records(), IsTheCall());

    TestEngine beyond;
    beyond.Feed(tx::Modulate(CallWithDamagedSyncs(3), tx::Modulation::C4fm));
    EXPECT_EQ(FramesDecoded(beyond), 0u);
    EXPECT_THAT(beyond.Records(), IsEmpty());
}

}  // namespace
