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

class TwoRadios : public testing::TestWithParam<SecondRadio> {
protected:
    struct Heard {
        std::array<size_t, 2> records{};  // for each time slot
        Voice voice;                      // of time slot 2
    };

    Heard Hear(double noise) const {
        TestEngine engine(kRateHz);
        engine->OpenCodec(false);
        engine->SetNetIds(static_cast<int32_t>(kIds.wacn), static_cast<int32_t>(kIds.systemId),
                          static_cast<int32_t>(kIds.colorCode), false);
        engine.afterEachBlock = [&] { engine->SelectTimeslot(1); };
        tx::Channel channel{.rateHz = kRateHz};
        channel.noise = noise * channel.level;
        const tx::Symbols symbols =
            tx::Superframes(tx::Direction::Inbound, kIds,
                            tx::CallTraffic({.talkgroup = 101, .source = 4501}, kIds.colorCode, first),
                            tx::CallTraffic({.talkgroup = 202, .source = 77}, kIds.colorCode, second));
        engine.Feed(tx::ModulateRadios(symbols, channel, {GetParam().first, GetParam().radio}));
        Heard heard;
        for (const std::string& record : engine.Records()) {
            for (const size_t slot : {0, 1}) {
                heard.records[slot] +=
                    record.find("Time slot: " + std::to_string(slot + 1)) != std::string::npos;
            }
        }
        heard.voice = engine.direct.voice;
        return heard;
    }

    const Voice first = tx::RandomVoice(kVoiceSuperframes * tx::kHalfRateFramesPerSuperframe, 1);
    const Voice second = tx::RandomVoice(kVoiceSuperframes * tx::kHalfRateFramesPerSuperframe, 2);
};

TEST_P(TwoRadios, BothSlotsAreReadWhateverTheSecondRadio) {
    const Heard clean = Hear(0);
    EXPECT_EQ(clean.records, (std::array<size_t, 2>{kSuperframes, kSuperframes}));
    EXPECT_TRUE(clean.voice == second) << clean.voice.size() << " frames of " << second.size();

    const Heard noisy = Hear(kNoise);
    EXPECT_EQ(noisy.records, (std::array<size_t, 2>{kSuperframes, kSuperframes})) << "with noise";
}

// Deviation as a multiple of nominal, offset as a share of the outer level, delay in symbols. The first
// radio is nominal but where a case gives it.
INSTANTIATE_TEST_SUITE_P(
    SecondRadios, TwoRadios,
    testing::Values(SecondRadio{"Same", {}}, SecondRadio{"Deviation060", {.deviation = 0.6}},
                    SecondRadio{"Deviation080", {.deviation = 0.8}},
                    SecondRadio{"Deviation120", {.deviation = 1.2}},
                    SecondRadio{"Deviation150", {.deviation = 1.5}},
                    SecondRadio{"OffsetUp20", {.offset = 0.2}}, SecondRadio{"OffsetDown20", {.offset = -0.2}},
                    SecondRadio{"Deviation060OffsetUp20", {.deviation = 0.6, .offset = 0.2}},
                    SecondRadio{"Deviation150OffsetDown20", {.deviation = 1.5, .offset = -0.2}},
                    SecondRadio{"HalfSymbolLate", {.delaySymbols = 0.5}},
                    SecondRadio{"HalfSymbolEarly", {.delaySymbols = -0.5}},
                    SecondRadio{"AllAtOnce", {.deviation = 0.6, .offset = 0.2, .delaySymbols = 0.5}},
                    SecondRadio{"FarBelowTheFirst", {.deviation = 0.6, .offset = 0.2}, {.deviation = 1.5}},
                    SecondRadio{"FarAboveTheFirst", {.deviation = 1.5, .offset = -0.2}, {.deviation = 0.6}}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
