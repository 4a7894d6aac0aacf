// Inbound, each time slot is a radio of its own: its deviation, tuning and timing say nothing of the other's.
#include <gmock/gmock.h>

#include "p25/TestEngine.h"
#include "transmitter/Phase2.h"
#include "transmitter/Radios.h"

namespace {

using Voice = std::vector<tx::HalfRateFrame>;

constexpr tx::NetIds kIds{0xBEE07, 0x1A2, 659};
constexpr uint32_t kRateHz = 48000;
constexpr size_t kVoiceSuperframes = 4;
constexpr size_t kSuperframes = kVoiceSuperframes + 2;  // with MAC_PTT's and MAC_END_PTT's
// As a share of the outer level: decoded with no loss when both slots are one radio's.
constexpr double kNoise = 0.1;

struct SecondRadio {
    const char* name;
    tx::Radio radio;
    tx::Radio first{};
};

void PrintTo(const SecondRadio& second, std::ostream* out) {
    *out << second.name;
}

const Voice kFirstVoice = tx::RandomVoice(kVoiceSuperframes * tx::kHalfRateFramesPerSuperframe, 1);
const Voice kSecondVoice = tx::RandomVoice(kVoiceSuperframes * tx::kHalfRateFramesPerSuperframe, 2);

struct Heard {
    std::array<size_t, 2> records{};  // for each time slot
    Voice voice;                      // of time slot 2
};

// Symbols of the call that the receiver does not hear, from the first to before the last.
struct Fade {
    size_t first = 0;
    size_t last = 0;
};

// The call as the two radios send it.
Heard Hear(const tx::Radios& radios, double noise, Fade fade = {}) {
    TestEngine engine(kRateHz);
    engine->OpenCodec(false);
    engine->SetNetIds(static_cast<int32_t>(kIds.wacn), static_cast<int32_t>(kIds.systemId),
                      static_cast<int32_t>(kIds.colorCode), false);
    engine.afterEachBlock = [&] { engine->SelectTimeslot(1); };
    tx::Channel channel{.rateHz = kRateHz};
    channel.noise = noise * channel.level;
    const tx::Symbols symbols =
        tx::Superframes(tx::Direction::Inbound, kIds,
                        tx::CallTraffic({.talkgroup = 101, .source = 4501}, kIds.colorCode, kFirstVoice),
                        tx::CallTraffic({.talkgroup = 202, .source = 77}, kIds.colorCode, kSecondVoice));
    std::vector<float> audio = tx::ModulateRadios(symbols, channel, radios);
    if (fade.last > fade.first) {
        const auto at = [&](size_t symbol) {
            return std::lround(tx::SymbolSample(symbol, tx::Modulation::HCpm, channel));
        };
        std::fill(audio.begin() + at(fade.first), audio.begin() + at(fade.last), 0.0f);
    }
    engine.Feed(audio);
    Heard heard;
    for (const std::string& record : engine.Records()) {
        for (const size_t slot : {0, 1}) {
            heard.records[slot] += record.find("Time slot: " + std::to_string(slot + 1)) != std::string::npos;
        }
    }
    heard.voice = engine.direct.voice;
    return heard;
}

class TwoRadios : public testing::TestWithParam<SecondRadio> {
protected:
    Heard Hear(double noise) const { return ::Hear({GetParam().first, GetParam().radio}, noise); }
};

TEST_P(TwoRadios, BothSlotsAreReadWhateverTheSecondRadio) {
    const Heard clean = Hear(0);
    EXPECT_EQ(clean.records, (std::array<size_t, 2>{kSuperframes, kSuperframes}));
    EXPECT_TRUE(clean.voice == kSecondVoice) << clean.voice.size() << " frames of " << kSecondVoice.size();

    const Heard noisy = Hear(kNoise);
    EXPECT_EQ(noisy.records, (std::array<size_t, 2>{kSuperframes, kSuperframes})) << "with noise";
}

// A fade loses the lock in the second voice superframe, and the decoder picks the call up again part-way
// through the third, where time slot 2's first sync comes after some of its voice. That voice is read again
// with the slot's own levels and timing, far from those of time slot 1's radio, and heard.
TEST(TwoRadiosAfterAFade, HearTheSecondSlotsVoiceBeforeItsFirstSync) {
    const tx::Radios radios = {tx::Radio{.deviation = 1.5},
                               tx::Radio{.deviation = 0.6, .offset = 0.2, .delaySymbols = 1}};
    constexpr size_t kSecondVoiceSuperframe = 2;
    const Fade fade{kSecondVoiceSuperframe * tx::kSuperframeSymbols + 8 * tx::kBurstSymbols,
                    (kSecondVoiceSuperframe + 1) * tx::kSuperframeSymbols + 4 * tx::kBurstSymbols - 2};
    Voice heardVoice(kSecondVoice.begin(), kSecondVoice.begin() + tx::kHalfRateFramesPerSuperframe);
    // The third voice superframe from the burst after the fade on: its last two 4V bursts and its 2V.
    heardVoice.insert(heardVoice.end(), kSecondVoice.begin() + 2 * tx::kHalfRateFramesPerSuperframe + 8,
                      kSecondVoice.end());
    const Heard clean = Hear(radios, 0, fade);
    EXPECT_TRUE(clean.voice == heardVoice) << clean.voice.size() << " frames of " << heardVoice.size();
    // All but the superframe that faded.
    EXPECT_EQ(clean.records, (std::array<size_t, 2>{kSuperframes - 1, kSuperframes - 1}));
    EXPECT_EQ(Hear(radios, kNoise, fade).records, clean.records) << "with noise";
}

// Deviation as a multiple of nominal, offset as a share of the outer level, delay in symbols. A radio whose
// clock is 100 ppm off drifts 1.3 symbols in the call. The first radio is nominal but where a case gives it.
INSTANTIATE_TEST_SUITE_P(
    SecondRadios, TwoRadios,
    testing::Values(
        SecondRadio{"Same", {}}, SecondRadio{"Deviation060", {.deviation = 0.6}},
        SecondRadio{"Deviation080", {.deviation = 0.8}}, SecondRadio{"Deviation120", {.deviation = 1.2}},
        SecondRadio{"Deviation150", {.deviation = 1.5}}, SecondRadio{"OffsetUp20", {.offset = 0.2}},
        SecondRadio{"OffsetDown20", {.offset = -0.2}},
        SecondRadio{"Deviation060OffsetUp20", {.deviation = 0.6, .offset = 0.2}},
        SecondRadio{"Deviation150OffsetDown20", {.deviation = 1.5, .offset = -0.2}},
        SecondRadio{"HalfSymbolLate", {.delaySymbols = 0.5}},
        SecondRadio{"HalfSymbolEarly", {.delaySymbols = -0.5}},
        SecondRadio{"AllAtOnce", {.deviation = 0.6, .offset = 0.2, .delaySymbols = 0.5}},
        SecondRadio{"ThreeQuartersLate", {.delaySymbols = 0.75}},
        SecondRadio{"ThreeQuartersEarly", {.delaySymbols = -0.75}},
        SecondRadio{"SymbolLate", {.delaySymbols = 1}}, SecondRadio{"SymbolEarly", {.delaySymbols = -1}},
        SecondRadio{"SymbolAndAHalfLate", {.delaySymbols = 1.5}},
        SecondRadio{"SymbolAndAHalfEarly", {.delaySymbols = -1.5}},
        SecondRadio{"SymbolLateFainterAndHigh", {.deviation = 0.7, .offset = 0.15, .delaySymbols = 1}},
        SecondRadio{"SymbolEarlyLouderAndLow", {.deviation = 1.4, .offset = -0.15, .delaySymbols = -1}},
        SecondRadio{"FirstRadioDriftingLater", {}, {.clockErrorPpm = -100}},
        SecondRadio{"FirstRadioDriftingEarlier", {}, {.clockErrorPpm = 100}},
        SecondRadio{"DriftingEarlierFromASymbolLate", {.delaySymbols = 1, .clockErrorPpm = 100}},
        SecondRadio{"SymbolAndAHalfLateFarBelow",
                    {.deviation = 0.6, .offset = 0.2, .delaySymbols = 1.5},
                    {.deviation = 1.5}},
        SecondRadio{"FarBelowTheFirst", {.deviation = 0.6, .offset = 0.2}, {.deviation = 1.5}},
        SecondRadio{"FarAboveTheFirst", {.deviation = 1.5, .offset = -0.2}, {.deviation = 0.6}}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
