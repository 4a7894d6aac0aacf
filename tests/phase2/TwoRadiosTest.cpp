// Inbound, each time slot is a radio of its own: its deviation, tuning and timing say nothing of the other's.
#include <gmock/gmock.h>

#include <map>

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
    // For each time slot, the records by the source that they name, 0 for none: a record of a source that the
    // slot did not send is wrong.
    std::array<std::map<uint32_t, size_t>, 2> sources;
    Voice voice;  // of the time slot selected
};

// Symbols of the call that the receiver does not hear, from the first to before the last.
struct Fade {
    size_t first = 0;
    size_t last = 0;
};

// What the two time slots send, and the radios that send it.
struct Transmission {
    tx::SlotTraffic first;  // time slot 1
    tx::SlotTraffic second;
    tx::Radios radios{};
};

struct Reception {
    double noise = 0;          // as a share of the outer level
    double clockErrorPpm = 0;  // of the receiver's clock: above 0, every radio's bursts come ever earlier
    int selectedSlot = 1;      // whose voice is heard: 0 or 1
    Fade fade{};               // of every transmission's symbols
    double offset = 0;         // of the receiver's tuning, as a share of the outer level
};

tx::SlotTraffic Silence(size_t superframes) {
    return tx::SlotTraffic(superframes, tx::SlotSuperframe{});
}

tx::SlotTraffic CallFrom(uint32_t source, const Voice& voice) {
    return tx::CallTraffic({.talkgroup = 100 + source, .source = source}, kIds.colorCode, voice);
}

tx::SlotTraffic Then(tx::SlotTraffic first, const tx::SlotTraffic& second) {
    tx::Append(first, second);
    return first;
}

// For a case's name: the receiver's clock error, nothing where there is none.
std::string ClockName(double clockErrorPpm) {
    if (clockErrorPpm == 0) {
        return {};
    }
    return (clockErrorPpm > 0 ? "Fast" : "Slow") + std::to_string(std::lround(std::abs(clockErrorPpm))) +
           "Ppm";
}

// One call on each slot, the first radio's from 4501 and the second's from 77.
Transmission BothCalls(const tx::Radios& radios = {}) {
    return {CallFrom(4501, kFirstVoice), CallFrom(77, kSecondVoice), radios};
}

// Each transmission is sent on the same channel, whose offset and noise come once.
Heard Hear(std::span<const Transmission> sent, const Reception& reception) {
    TestEngine engine(kRateHz);
    engine->OpenCodec(false);
    engine->SetNetIds(static_cast<int32_t>(kIds.wacn), static_cast<int32_t>(kIds.systemId),
                      static_cast<int32_t>(kIds.colorCode), false);
    engine.afterEachBlock = [&] { engine->SelectTimeslot(reception.selectedSlot); };
    tx::Channel channel{.rateHz = kRateHz, .clockErrorPpm = reception.clockErrorPpm};
    channel.noise = reception.noise * channel.level;
    channel.offset = reception.offset * channel.level;
    std::vector<float> audio;
    for (const Transmission& transmission : sent) {
        const tx::Symbols symbols =
            tx::Superframes(tx::Direction::Inbound, kIds, transmission.first, transmission.second);
        const std::vector<float> radios = tx::ModulateRadios(symbols, channel, transmission.radios);
        if (audio.empty()) {
            audio = radios;
            channel.noise = 0;
            channel.offset = 0;
            continue;
        }
        audio.resize(std::max(audio.size(), radios.size()));
        std::transform(radios.begin(), radios.end(), audio.begin(), audio.begin(), std::plus<>());
    }
    const auto at = [&](size_t symbol) {
        return std::lround(tx::SymbolSample(symbol, tx::Modulation::HCpm, channel));
    };
    if (const Fade fade = reception.fade; fade.last > fade.first) {
        std::fill(audio.begin() + at(fade.first), audio.begin() + at(fade.last), 0.0f);
    }
    engine.Feed(audio);
    Heard heard;
    for (const std::string& record : engine.Records()) {
        for (const size_t slot : {0, 1}) {
            if (record.find("Time slot: " + std::to_string(slot + 1)) == std::string::npos) {
                continue;
            }
            ++heard.records[slot];
            const size_t source = record.find(";SID: ");
            ++heard.sources[slot][source == std::string::npos ? 0 : std::stoul(record.substr(source + 6))];
        }
    }
    heard.voice = engine.direct.voice;
    return heard;
}

Heard Hear(const Transmission& sent, const Reception& reception) {
    return Hear(std::span(&sent, 1), reception);
}

// The call as the two radios send it, time slot 2 heard.
Heard Hear(const tx::Radios& radios, double noise, Fade fade = {}) {
    return Hear(BothCalls(radios), {.noise = noise, .fade = fade});
}

class TwoRadios : public testing::TestWithParam<SecondRadio> {
protected:
    tx::Radios Radios() const { return {GetParam().first, GetParam().radio}; }
};

// Each slot's voice is heard with its own slot selected. Slot 2's SACCH, the superframe's last MAC burst,
// times the frame, so slot 1 is read where its own timing puts it.
TEST_P(TwoRadios, BothSlotsAreReadWhateverTheSecondRadio) {
    for (const int slot : {0, 1}) {
        const Heard clean = ::Hear(BothCalls(Radios()), {.selectedSlot = slot});
        EXPECT_EQ(clean.records, (std::array<size_t, 2>{kSuperframes, kSuperframes}));
        const Voice& sent = slot == 0 ? kFirstVoice : kSecondVoice;
        EXPECT_TRUE(clean.voice == sent)
            << "time slot " << slot + 1 << ": " << clean.voice.size() << " frames of " << sent.size();
    }
    const Heard noisy = ::Hear(BothCalls(Radios()), {.noise = kNoise});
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

// Time slot 1's radio, a symbol and a half late, keeps the frame alone until a fade loses it. Time slot 2's
// call begins in the fade, and the frame is found again on its SACCH, the fade's first sync. Time slot 1's
// voice before its own SACCH in that frame is read where its own sync puts it, not where it lay against the
// frame that was lost.
TEST(TwoRadiosAfterAFade, HearTheFirstSlotWhereTheNewFrameFindsIt) {
    constexpr size_t kSecondCall = 3;  // the superframe of time slot 2's MAC_PTT
    constexpr size_t kFadeFirst = 2;   // the superframe in which the fade begins
    constexpr size_t kFoundAgain = 4;  // in which the frame is found again, on its last burst
    constexpr size_t kLongVoice = 8;   // superframes of time slot 1's voice
    const Voice longVoice = tx::RandomVoice(kLongVoice * tx::kHalfRateFramesPerSuperframe, 8);
    const Transmission sent{CallFrom(4501, longVoice),
                            Then(Silence(kSecondCall), CallFrom(77, kSecondVoice)),
                            {tx::Radio{.delaySymbols = 1.5}, tx::Radio{}}};
    const Fade fade{
        kFadeFirst * tx::kSuperframeSymbols,
        kFoundAgain * tx::kSuperframeSymbols + (tx::kSuperframeBursts - 1) * tx::kBurstSymbols + 2};
    // Both calls are then joined late, and heard from the first whole ESS after the fade, which ends with the
    // 2V burst of the superframe after the one in which the frame is found: time slot 1's is read before its
    // own SACCH.
    // A call's voice superframes follow its MAC_PTT.
    const auto fromThe2V = [](const Voice& voice, size_t callStart) {
        const size_t superframe = kFoundAgain + 1 - (callStart + 1);
        return voice.begin() +
               static_cast<ptrdiff_t>((superframe + 1) * tx::kHalfRateFramesPerSuperframe - 2);
    };
    Voice firstHeard(longVoice.begin(), longVoice.begin() + tx::kHalfRateFramesPerSuperframe);
    firstHeard.insert(firstHeard.end(), fromThe2V(longVoice, 0), longVoice.end());
    const Voice secondHeard(fromThe2V(kSecondVoice, kSecondCall), kSecondVoice.end());
    for (const int slot : {0, 1}) {
        const Heard clean = Hear(sent, {.selectedSlot = slot, .fade = fade});
        const Voice& heard = slot == 0 ? firstHeard : secondHeard;
        EXPECT_TRUE(clean.voice == heard)
            << "time slot " << slot + 1 << ": " << clean.voice.size() << " frames of " << heard.size();
    }
}

// The frame is lost in a fade, in which time slot 1's radio stops and another at the same distance, but far
// fainter, takes the slot over. The frame is found again on time slot 2's SACCH, and what time slot 1 knew of
// its last radio is forgotten with the frame: its voice before its own sync in that frame is read again
// with that sync's levels.
TEST(TwoRadiosAfterAFade, HearTheFirstSlotsNextRadioWithItsOwnLevels) {
    constexpr size_t kNextCall = 3;    // time slot 1's next radio's MAC_PTT
    constexpr size_t kFadeFirst = 2;   // the superframe in which the fade begins
    constexpr size_t kFoundAgain = 4;  // in which the frame is found again, on its last burst
    constexpr size_t kLongVoice = 8;   // superframes of time slot 2's voice
    const Voice lastVoice = tx::RandomVoice(tx::kHalfRateFramesPerSuperframe, 8);
    const Voice nextVoice = tx::RandomVoice(5 * tx::kHalfRateFramesPerSuperframe, 9);
    const std::array<Transmission, 2> sent = {
        Transmission{CallFrom(4501, lastVoice),
                     CallFrom(77, tx::RandomVoice(kLongVoice * tx::kHalfRateFramesPerSuperframe, 10)),
                     {tx::Radio{.deviation = 1.5}, tx::Radio{}}},
        Transmission{Then(Silence(kNextCall), CallFrom(4502, nextVoice)), {}, {tx::Radio{.deviation = 0.6}}}};
    const Fade fade{
        kFadeFirst * tx::kSuperframeSymbols,
        kFoundAgain * tx::kSuperframeSymbols + (tx::kSuperframeBursts - 1) * tx::kBurstSymbols + 2};
    // The last radio's call, before the fade. The next, joined late: heard from the first whole ESS after the
    // fade, which ends with the 2V burst of the superframe after the one in which the frame is found, before
    // the slot's SACCH.
    constexpr size_t kFramesOf2V = 2;
    const size_t firstHeard = kFoundAgain + 1 - (kNextCall + 1);
    Voice heard = lastVoice;
    heard.insert(heard.end(),
                 nextVoice.begin() + static_cast<ptrdiff_t>(
                                         (firstHeard + 1) * tx::kHalfRateFramesPerSuperframe - kFramesOf2V),
                 nextVoice.end());
    const Heard clean = Hear(sent, {.selectedSlot = 0, .fade = fade});
    EXPECT_TRUE(clean.voice == heard) << clean.voice.size() << " frames of " << heard.size();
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
        SecondRadio{"ThreeSymbolsLate", {.delaySymbols = 3}},
        SecondRadio{"ThreeSymbolsEarly", {.delaySymbols = -3}},
        SecondRadio{"FourSymbolsLate", {.delaySymbols = 4}},
        SecondRadio{"FourSymbolsEarly", {.delaySymbols = -4}},
        SecondRadio{"FiveSymbolsLate", {.delaySymbols = 5}},
        SecondRadio{"FiveSymbolsEarly", {.delaySymbols = -5}},
        SecondRadio{"SymbolLateFainterAndHigh", {.deviation = 0.7, .offset = 0.15, .delaySymbols = 1}},
        SecondRadio{"SymbolEarlyLouderAndLow", {.deviation = 1.4, .offset = -0.15, .delaySymbols = -1}},
        SecondRadio{"FirstRadioSymbolLate", {}, {.delaySymbols = 1}},
        SecondRadio{"FirstRadioSymbolAndAHalfEarly", {}, {.delaySymbols = -1.5}},
        SecondRadio{"FirstRadioFiveSymbolsLate", {}, {.delaySymbols = 5}},
        SecondRadio{"FirstRadioFiveSymbolsEarly", {}, {.delaySymbols = -5}},
        SecondRadio{
            "FirstRadioSymbolEarlyLouderAndLow", {}, {.deviation = 1.4, .offset = -0.15, .delaySymbols = -1}},
        SecondRadio{"FirstRadioDriftingLater", {}, {.clockErrorPpm = -100}},
        SecondRadio{"FirstRadioDriftingEarlier", {}, {.clockErrorPpm = 100}},
        SecondRadio{"DriftingEarlierFromASymbolLate", {.delaySymbols = 1, .clockErrorPpm = 100}},
        SecondRadio{"SymbolAndAHalfLateFarBelow",
                    {.deviation = 0.6, .offset = 0.2, .delaySymbols = 1.5},
                    {.deviation = 1.5}},
        SecondRadio{"FarBelowTheFirst", {.deviation = 0.6, .offset = 0.2}, {.deviation = 1.5}},
        SecondRadio{"FarAboveTheFirst", {.deviation = 1.5, .offset = -0.2}, {.deviation = 0.6}}),
    [](const auto& test) { return std::string(test.param.name); });

// Each inbound radio keeps time by the outbound that it hears, so its bursts reach the receiver later by
// twice its distance: a radio 60 km out, 2.4 symbols after one nearby. Up to five symbols apart, either radio
// the early one, both slots are heard whole whatever the receiver's clock, which moves the bursts within each
// superframe against the count.
class TwoRadiosFarApart : public testing::TestWithParam<std::tuple<SecondRadio, double>> {};

TEST_P(TwoRadiosFarApart, AreBothHeardWholeWhateverTheReceiversClock) {
    const auto& [second, clockErrorPpm] = GetParam();
    const Transmission sent = BothCalls({second.first, second.radio});
    for (const double noise : {0.0, kNoise}) {
        for (const int slot : {0, 1}) {
            const Heard heard =
                Hear(sent, {.noise = noise, .clockErrorPpm = clockErrorPpm, .selectedSlot = slot});
            EXPECT_EQ(
                heard.sources,
                (std::array<std::map<uint32_t, size_t>, 2>{{{{4501, kSuperframes}}, {{77, kSuperframes}}}}))
                << "noise " << noise;
            const Voice& voice = slot == 0 ? kFirstVoice : kSecondVoice;
            EXPECT_TRUE(heard.voice == voice) << "noise " << noise << ", time slot " << slot + 1 << ": "
                                              << heard.voice.size() << " frames of " << voice.size();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    ReceiverClocks, TwoRadiosFarApart,
    testing::Combine(testing::Values(SecondRadio{"SecondFiveSymbolsLate", {.delaySymbols = 5}},
                                     SecondRadio{"SecondFiveSymbolsEarly", {.delaySymbols = -5}},
                                     SecondRadio{"FirstFiveSymbolsLate", {}, {.delaySymbols = 5}},
                                     SecondRadio{"FirstFiveSymbolsEarly", {}, {.delaySymbols = -5}}),
                     testing::Values(0.0, 100.0, -100.0, 200.0, -200.0)),
    [](const auto& test) { return std::get<0>(test.param).name + ClockName(std::get<1>(test.param)); });

// Two radios exactly five symbols apart, at the edge of the reach, each two and a half symbols from nominal.
// Between restarts the receiver's clock carries every burst away from where the count last met its radio, by
// 0.43 symbol a superframe at 200 ppm: unless the count carries the clock too, the far radio's SACCH falls
// beyond the reach in the superframes where the clock carries it away. Tens of superframes let the clock
// carry the bursts across every sampling phase.
struct FarCall {
    const char* name;
    int slot;             // of the far radio's call, 0 or 1; the other slot's call keeps the frame throughout
    double delaySymbols;  // of the far radio; the other slot's lies as far the other way
    double clockErrorPpm;
    bool joinedLate = false;   // its MAC_PTT unheard
    bool afterAPause = false;  // see below
};

void PrintTo(const FarCall& call, std::ostream* out) {
    *out << call.name;
}

// The records of each slot by source, for a failure's message.
std::string Figures(const Heard& heard, double noise, int selectedSlot) {
    std::string text =
        "noise " + std::to_string(noise) + ", time slot " + std::to_string(selectedSlot + 1) + " selected:";
    for (const int slot : {0, 1}) {
        text += " slot " + std::to_string(slot + 1);
        for (const auto& [source, records] : heard.sources[slot]) {
            text += " " + std::to_string(records) + " of " + std::to_string(source);
        }
    }
    return text;
}

// Hears `sent` clean and with noise, each slot selected in turn, and lets `expect` judge each: it is given
// what was heard, the slot selected, and the figures for its messages.
template <typename Expect>
void HearEachWay(std::span<const Transmission> sent, double clockErrorPpm, const Expect& expect) {
    for (const double noise : {0.0, kNoise}) {
        for (const int slot : {0, 1}) {
            const Heard heard =
                Hear(sent, {.noise = noise, .clockErrorPpm = clockErrorPpm, .selectedSlot = slot});
            expect(heard, slot, Figures(heard, noise, slot));
        }
    }
}

// Both slots' records, each naming only its slot's source, and each slot's voice with it selected.
void ExpectBothHeardWhole(const Transmission& sent, double clockErrorPpm,
                          const std::array<std::map<uint32_t, size_t>, 2>& sources,
                          const std::array<Voice, 2>& voices) {
    HearEachWay(std::span(&sent, 1), clockErrorPpm,
                [&](const Heard& heard, int slot, const std::string& figures) {
                    EXPECT_EQ(heard.sources, sources) << figures;
                    EXPECT_TRUE(heard.voice == voices[slot])
                        << figures << ": " << heard.voice.size() << " frames of " << voices[slot].size();
                });
}

class ACallAtTheEdgeOfTheReach : public testing::TestWithParam<FarCall> {};

// The far radio's call begins beside the other slot's call, which keeps the frame. Joined late, it is heard
// from its first whole ESS, which ends with the 2V burst before its first SACCH. After a pause, in which the
// frame is lost, the other slot's radio calls again, and the far call begins in that call's first voice
// superframe, in which no restart has yet measured the clock: the count carries it as the call before the
// pause taught.
TEST_P(ACallAtTheEdgeOfTheReach, IsHeardWholeBesideTheOtherSlotsCall) {
    constexpr size_t kPause = 3;            // superframes
    constexpr size_t kFarSuperframes = 30;  // of the far radio's call, heard
    constexpr size_t kFarCallAt = 5;        // into the other slot's call, without a pause
    constexpr size_t kFramesOf2V = 2;
    const FarCall& far = GetParam();
    const size_t farVoiceSuperframes = kFarSuperframes - (far.joinedLate ? 1 : 2);
    const Voice farVoice = tx::RandomVoice(farVoiceSuperframes * tx::kHalfRateFramesPerSuperframe, 13);
    tx::SlotTraffic farCall = CallFrom(4501, farVoice);
    if (far.joinedLate) {
        farCall.erase(farCall.begin());
    }
    const size_t alongAt = far.afterAPause ? kSuperframes + kPause : 0;
    const size_t farAt = far.afterAPause ? alongAt + 1 : kFarCallAt;
    const size_t alongSuperframes = farAt - alongAt + kFarSuperframes + 1;
    const Voice alongVoice = tx::RandomVoice((alongSuperframes - 2) * tx::kHalfRateFramesPerSuperframe, 14);
    const tx::SlotTraffic along =
        far.afterAPause ? Then(Then(CallFrom(70, kSecondVoice), Silence(kPause)), CallFrom(77, alongVoice))
                        : CallFrom(77, alongVoice);
    const tx::SlotTraffic farSlot = Then(Silence(farAt), farCall);
    Transmission sent = far.slot == 0 ? Transmission{farSlot, along} : Transmission{along, farSlot};
    sent.radios[far.slot].delaySymbols = far.delaySymbols;
    sent.radios[1 - far.slot].delaySymbols = -far.delaySymbols;
    std::array<std::map<uint32_t, size_t>, 2> sources;
    sources[far.slot] = {{4501, kFarSuperframes}};
    sources[1 - far.slot] = {{77, alongSuperframes}};
    std::array<Voice, 2> voices;
    voices[far.slot] = farVoice;
    if (far.joinedLate) {
        voices[far.slot].erase(voices[far.slot].begin(),
                               voices[far.slot].begin() + tx::kHalfRateFramesPerSuperframe - kFramesOf2V);
    }
    voices[1 - far.slot] = alongVoice;
    if (far.afterAPause) {
        sources[1 - far.slot][70] = kSuperframes;
        voices[1 - far.slot].insert(voices[1 - far.slot].begin(), kSecondVoice.begin(), kSecondVoice.end());
    }
    ExpectBothHeardWhole(sent, far.clockErrorPpm, sources, voices);
}

// Delays in symbols. Where the far radio is late, a slow clock carries its bursts away from the count, and a
// fast one toward it; where it is early, the other way round.
INSTANTIATE_TEST_SUITE_P(
    Radios, ACallAtTheEdgeOfTheReach,
    testing::Values(FarCall{"Slot1LateRadioJoinedLateSlow200Ppm", 0, 2.5, -200, true},
                    FarCall{"Slot1EarlyRadioJoinedLateFast200Ppm", 0, -2.5, 200, true},
                    FarCall{"Slot2LateRadioJoinedLateSlow110Ppm", 1, 2.5, -110, true},
                    FarCall{"Slot2EarlyRadioJoinedLateFast150Ppm", 1, -2.5, 150, true},
                    FarCall{"Slot1LateRadioJoinedLateFast200Ppm", 0, 2.5, 200, true},
                    FarCall{"Slot2EarlyRadioJoinedLateSlow200Ppm", 1, -2.5, -200, true},
                    FarCall{"Slot2EarlyRadioJoinsFast200Ppm", 1, -2.5, 200},
                    FarCall{"Slot2LateRadioJoinsSlow200Ppm", 1, 2.5, -200},
                    FarCall{"Slot1LateRadioJoinedLateAfterAPauseSlow200Ppm", 0, 2.5, -200, true, true},
                    FarCall{"Slot2EarlyRadioJoinedLateAfterAPauseFast200Ppm", 1, -2.5, 200, true, true}),
    [](const auto& test) { return std::string(test.param.name); });

// Radios whose clocks are a little off the channel's, either way, drift through each other's place while
// both call: from five symbols apart, through the same place, to five symbols apart the other way.
class TwoRadiosDriftingThroughEachOther : public testing::TestWithParam<double> {};

TEST_P(TwoRadiosDriftingThroughEachOther, AreBothHeardWhole) {
    constexpr size_t kCallSuperframes = 150;
    constexpr double kApartSymbols = 5;
    // Each radio moves as far as they lie apart.
    constexpr double kRadioClockPpm =
        kApartSymbols / static_cast<double>(kCallSuperframes * tx::kSuperframeSymbols) * 1e6;
    const std::array<Voice, 2> voices = {
        tx::RandomVoice((kCallSuperframes - 2) * tx::kHalfRateFramesPerSuperframe, 15),
        tx::RandomVoice((kCallSuperframes - 2) * tx::kHalfRateFramesPerSuperframe, 16)};
    const Transmission sent{
        CallFrom(4501, voices[0]),
        CallFrom(77, voices[1]),
        {tx::Radio{.delaySymbols = kApartSymbols / 2, .clockErrorPpm = kRadioClockPpm},
         tx::Radio{.delaySymbols = -kApartSymbols / 2, .clockErrorPpm = -kRadioClockPpm}}};
    ExpectBothHeardWhole(sent, GetParam(), {{{{4501, kCallSuperframes}}, {{77, kCallSuperframes}}}}, voices);
}

INSTANTIATE_TEST_SUITE_P(ReceiverClocks, TwoRadiosDriftingThroughEachOther, testing::Values(200.0, -200.0),
                         [](const auto& test) { return test.param > 0 ? "Fast200Ppm" : "Slow200Ppm"; });

// One slot calls from a radio nearby, and a radio on the other slot keys up during that call.
struct Joining {
    int slot;  // 0 or 1
    double delaySymbols;
    double clockErrorPpm;
};

// The nearby radio's call takes its slot's first `kNearSuperframes` superframes. The joining radio's, on the
// other slot, begins at `kJoinedAt` and holds `joiningVoice`.
struct Overlap {
    static constexpr size_t kNearSuperframes = 10;
    static constexpr size_t kJoinedAt = 5;
    static const Voice kNearVoice;
    static const Voice kLongVoice;  // as long as the nearby radio's

    static std::array<Transmission, 2> Sent(const Joining& joining, const Voice& joiningVoice) {
        std::array<Transmission, 2> sent{};
        (joining.slot == 0 ? sent[0].second : sent[0].first) = CallFrom(77, kNearVoice);
        (joining.slot == 0 ? sent[1].first : sent[1].second) =
            Then(Silence(kJoinedAt), CallFrom(4501, joiningVoice));
        sent[1].radios[joining.slot].delaySymbols = joining.delaySymbols;
        return sent;
    }

    // Of each time slot, all the records that name the source of its call.
    static std::array<std::map<uint32_t, size_t>, 2> Sources(const Joining& joining, size_t joiningRecords) {
        std::array<std::map<uint32_t, size_t>, 2> sources;
        sources[joining.slot] = {{4501, joiningRecords}};
        sources[1 - joining.slot] = {{77, kNearSuperframes}};
        return sources;
    }
};

const Voice Overlap::kNearVoice =
    tx::RandomVoice((kNearSuperframes - 2) * tx::kHalfRateFramesPerSuperframe, 11);
const Voice Overlap::kLongVoice =
    tx::RandomVoice((kNearSuperframes - 2) * tx::kHalfRateFramesPerSuperframe, 12);

void PrintTo(const Joining& joining, std::ostream* out) {
    *out << "time slot " << joining.slot + 1 << ", " << joining.delaySymbols << " symbols, "
         << joining.clockErrorPpm << " ppm";
}

std::string NameOf(const Joining& joining) {
    return "Slot" + std::to_string(joining.slot + 1) + (joining.delaySymbols > 0 ? "Late" : "Early") +
           std::to_string(std::lround(std::abs(joining.delaySymbols))) + ClockName(joining.clockErrorPpm);
}

// Each time slot's records and voice, its voice heard with it selected, and the records again with noise.
void ExpectHeard(std::span<const Transmission> sent, const Joining& joining,
                 const std::array<std::map<uint32_t, size_t>, 2>& sources, const Voice& joiningVoice) {
    for (const int slot : {0, 1}) {
        const Heard heard = Hear(sent, {.clockErrorPpm = joining.clockErrorPpm, .selectedSlot = slot});
        EXPECT_EQ(heard.sources, sources);
        const Voice& voice = slot == joining.slot ? joiningVoice : Overlap::kNearVoice;
        EXPECT_TRUE(heard.voice == voice)
            << "time slot " << slot + 1 << ": " << heard.voice.size() << " frames of " << voice.size();
    }
    EXPECT_EQ(Hear(sent, {.noise = kNoise, .clockErrorPpm = joining.clockErrorPpm}).sources, sources)
        << "with noise";
}

// A radio up to five symbols from the one whose call keeps the frame is heard from its call's first
// superframe, its MAC_PTT, and the call under way loses nothing.
class ACallFromAFarRadio : public testing::TestWithParam<Joining> {};

TEST_P(ACallFromAFarRadio, IsHeardFromItsFirstSuperframe) {
    const Joining& joining = GetParam();
    ExpectHeard(Overlap::Sent(joining, kFirstVoice), joining, Overlap::Sources(joining, kSuperframes),
                kFirstVoice);
}

INSTANTIATE_TEST_SUITE_P(Radios, ACallFromAFarRadio,
                         testing::Values(Joining{0, 5, 0}, Joining{0, -5, 0}, Joining{1, 5, 0},
                                         Joining{1, -5, 0}, Joining{0, 5, -200}, Joining{0, -5, 200},
                                         Joining{1, 5, 200}, Joining{1, -5, -200}, Joining{0, 3, 100},
                                         Joining{1, -4, -100}),
                         [](const auto& test) { return NameOf(test.param); });

// Beyond the reach, the radio that keeps the frame keeps it while both call. The other is heard once the
// first has stopped, from the superframe after the first one's last on: joined late, from its first whole
// ESS. No record is wrong.
class ACallBeyondTheReach : public testing::TestWithParam<Joining> {};

TEST_P(ACallBeyondTheReach, IsHeardOnceTheOtherRadioStops) {
    const Joining& joining = GetParam();
    // The joining call's superframes after the other call's end; its voice superframes follow its MAC_PTT.
    constexpr size_t kAlone = Overlap::kJoinedAt;
    constexpr size_t kFirstVoiceHeard = Overlap::kNearSuperframes - Overlap::kJoinedAt - 1;
    constexpr size_t kFramesOf2V = 2;
    const Voice heard(
        Overlap::kLongVoice.begin() +
            static_cast<ptrdiff_t>((kFirstVoiceHeard + 1) * tx::kHalfRateFramesPerSuperframe - kFramesOf2V),
        Overlap::kLongVoice.end());
    ExpectHeard(Overlap::Sent(joining, Overlap::kLongVoice), joining, Overlap::Sources(joining, kAlone),
                heard);
}

INSTANTIATE_TEST_SUITE_P(Radios, ACallBeyondTheReach,
                         testing::Values(Joining{0, 7, 0}, Joining{0, -6, 200}, Joining{1, 6, -200},
                                         Joining{1, -7, 100}),
                         [](const auto& test) { return NameOf(test.param); });

// Two radios beyond the reach of each other that call together from the same superframe: the one that keeps
// the frame is heard whole, whatever the other and the receiver's clock do, and no record names a source
// that its slot did not send. Just beyond the reach, the clock moves the other radio in and out of it.
class TwoRadiosBeyondTheReach : public testing::TestWithParam<std::tuple<SecondRadio, double>> {};

TEST_P(TwoRadiosBeyondTheReach, LeaveOneHeardWholeAndNoRecordWrong) {
    const auto& [second, clockErrorPpm] = GetParam();
    const Transmission sent = BothCalls({second.first, second.radio});
    const std::array<uint32_t, 2> sources = {4501, 77};
    for (const double noise : {0.0, kNoise}) {
        std::array<Heard, 2> heard;
        for (const int slot : {0, 1}) {
            heard[slot] = Hear(sent, {.noise = noise, .clockErrorPpm = clockErrorPpm, .selectedSlot = slot});
        }
        const auto whole = [&](int slot) {
            return heard[slot].sources[slot] == std::map<uint32_t, size_t>{{sources[slot], kSuperframes}} &&
                   heard[slot].voice == (slot == 0 ? kFirstVoice : kSecondVoice);
        };
        EXPECT_TRUE(whole(0) || whole(1)) << "noise " << noise << ": " << heard[0].records[0] << " and "
                                          << heard[1].records[1] << " records";
        for (const Heard& each : heard) {
            for (const int slot : {0, 1}) {
                for (const auto& [source, records] : each.sources[slot]) {
                    EXPECT_TRUE(source == sources[slot] || source == 0)
                        << "time slot " << slot + 1 << " named " << source << " " << records << " times";
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Radios, TwoRadiosBeyondTheReach,
    testing::Values(std::tuple(SecondRadio{"SecondSevenSymbolsLate", {.delaySymbols = 7}}, 0.0),
                    std::tuple(SecondRadio{"FirstSevenSymbolsEarly", {}, {.delaySymbols = -7}}, 100.0),
                    std::tuple(SecondRadio{"FirstJustBeyondLate", {}, {.delaySymbols = 5.25}}, -200.0),
                    std::tuple(SecondRadio{"FirstJustBeyondEarly", {}, {.delaySymbols = -5.5}}, 200.0),
                    std::tuple(SecondRadio{"SecondJustBeyondEarly", {.delaySymbols = -5.25}}, -200.0),
                    std::tuple(SecondRadio{"SecondJustBeyondLate", {.delaySymbols = 5.5}}, 200.0)),
    [](const auto& test) { return std::string(std::get<0>(test.param).name); });

// A slot's call from a nominal radio, and the next radio's on the same slot from the very next superframe on.
// The other slot's call begins in the second superframe, so that the first radio keeps the frame.
struct RadioAfterRadio {
    static constexpr size_t kNextCall = kSuperframes;  // the next radio's MAC_PTT
    static constexpr size_t kFarSuperframes = 14;      // of the other slot's call
    static const Voice kFarVoice;

    static std::array<Transmission, 2> Sent(int slot, const tx::Radio& far, const tx::Radio& next) {
        std::array<Transmission, 2> sent{};
        (slot == 0 ? sent[0].first : sent[0].second) = CallFrom(4501, kFirstVoice);
        (slot == 0 ? sent[0].second : sent[0].first) = Then(Silence(1), CallFrom(77, kFarVoice));
        sent[0].radios[1 - slot] = far;
        (slot == 0 ? sent[1].first : sent[1].second) = Then(Silence(kNextCall), CallFrom(4502, kSecondVoice));
        sent[1].radios[slot] = next;
        return sent;
    }
};

const Voice RadioAfterRadio::kFarVoice =
    tx::RandomVoice((kFarSuperframes - 2) * tx::kHalfRateFramesPerSuperframe, 13);

// Two radios beyond each other's reach: the one that keeps the frame stops, and another radio, within the
// reach of the other slot's, keys up on its slot in the very next superframe.
struct KeyUpAfterAFarPair {
    const char* name;
    int slot;        // whose radio keeps the frame, and is then replaced: 0 or 1
    tx::Radio far;   // the other slot's radio, beyond the reach of the first
    tx::Radio next;  // replaces the first, which is nominal
    double clockErrorPpm;
};

void PrintTo(const KeyUpAfterAFarPair& pair, std::ostream* out) {
    *out << pair.name;
}

class ARadioKeyingUpAfterAFarPair : public testing::TestWithParam<KeyUpAfterAFarPair> {};

// The other slot's call, lost beside the first radio's, is heard from the first superframe after that radio's
// last: joined late, from that superframe's 2V burst on. Each radio's call on the first slot gives a record
// for each of its superframes.
TEST_P(ARadioKeyingUpAfterAFarPair, LetsTheFarCallBeHeardFromTheFirstSuperframe) {
    using Sent = RadioAfterRadio;
    const KeyUpAfterAFarPair& pair = GetParam();
    const int other = 1 - pair.slot;
    const std::array<Transmission, 2> sent = Sent::Sent(pair.slot, pair.far, pair.next);
    std::array<std::map<uint32_t, size_t>, 2> sources;
    sources[pair.slot] = {{4501, kSuperframes}, {4502, kSuperframes}};
    sources[other] = {{77, 1 + Sent::kFarSuperframes - Sent::kNextCall}};
    // The far call's voice superframes follow its MAC_PTT, in the second superframe.
    constexpr size_t kFramesOf2V = 2;
    const Voice farHeard(
        Sent::kFarVoice.begin() +
            static_cast<ptrdiff_t>((Sent::kNextCall - 1) * tx::kHalfRateFramesPerSuperframe - kFramesOf2V),
        Sent::kFarVoice.end());
    HearEachWay(sent, pair.clockErrorPpm, [&](const Heard& heard, int slot, const std::string& figures) {
        EXPECT_EQ(heard.sources, sources) << figures;
        if (slot == other) {
            EXPECT_TRUE(heard.voice == farHeard)
                << figures << ": " << heard.voice.size() << " frames of " << farHeard.size();
        }
    });
}

INSTANTIATE_TEST_SUITE_P(
    Radios, ARadioKeyingUpAfterAFarPair,
    testing::Values(
        KeyUpAfterAFarPair{"Slot1SevenLateThenFour", 0, {.delaySymbols = 7}, {.delaySymbols = 4}, 0},
        KeyUpAfterAFarPair{"Slot2SevenEarlyThenFour", 1, {.delaySymbols = -7}, {.delaySymbols = -4}, 0},
        KeyUpAfterAFarPair{"Slot1SevenEarlyThenFour", 0, {.delaySymbols = -7}, {.delaySymbols = -4}, 0},
        KeyUpAfterAFarPair{"Slot2SevenLateThenFour", 1, {.delaySymbols = 7}, {.delaySymbols = 4}, 0},
        KeyUpAfterAFarPair{"Slot1SevenLateThenSeven", 0, {.delaySymbols = 7}, {.delaySymbols = 7}, 0},
        KeyUpAfterAFarPair{
            "Slot2SixEarlyThenThreeFast200Ppm", 1, {.delaySymbols = -6}, {.delaySymbols = -3}, 200},
        KeyUpAfterAFarPair{
            "Slot1SixLateThenThreeSlow200Ppm", 0, {.delaySymbols = 6}, {.delaySymbols = 3}, -200}),
    [](const auto& test) { return std::string(test.param.name); });

// A slot's radio is replaced at once: its call's MAC_END_PTT, then the next radio's MAC_PTT in the very next
// superframe. The slot kept the frame, and the next radio lies beyond the reach of the other slot's, whose
// call is under way.
struct RadioReplaced {
    int slot;                 // whose radio is replaced: 0 or 1
    double nextDelaySymbols;  // the next radio's; the other slot's lies as far the other way
    double clockErrorPpm;
};

void PrintTo(const RadioReplaced& replaced, std::ostream* out) {
    *out << "time slot " << replaced.slot + 1 << ", " << replaced.nextDelaySymbols << " symbols, "
         << replaced.clockErrorPpm << " ppm";
}

class ARadioReplacedBesideAFarCall : public testing::TestWithParam<RadioReplaced> {};

// Where the two calls cannot both be heard, the one already being heard is kept whole: the count does not go
// to the next radio and cut it. The replaced radio's call is heard whole too, and no record is wrong.
TEST_P(ARadioReplacedBesideAFarCall, LeavesTheCallUnderWayWhole) {
    const RadioReplaced& replaced = GetParam();
    const int other = 1 - replaced.slot;
    const std::array<Transmission, 2> sent =
        RadioAfterRadio::Sent(replaced.slot, {.delaySymbols = -replaced.nextDelaySymbols},
                              {.delaySymbols = replaced.nextDelaySymbols});
    HearEachWay(sent, replaced.clockErrorPpm, [&](const Heard& heard, int slot, const std::string& figures) {
        EXPECT_EQ(heard.sources[other], (std::map<uint32_t, size_t>{{77, RadioAfterRadio::kFarSuperframes}}))
            << figures;
        EXPECT_EQ(heard.sources[replaced.slot].at(4501), kSuperframes) << figures;
        for (const auto& [source, records] : heard.sources[replaced.slot]) {
            EXPECT_TRUE(source == 4501 || source == 4502 || source == 0) << figures;
        }
        const Voice& voice = slot == other ? RadioAfterRadio::kFarVoice : kFirstVoice;
        EXPECT_TRUE(heard.voice == voice)
            << figures << ": " << heard.voice.size() << " frames of " << voice.size();
    });
}

INSTANTIATE_TEST_SUITE_P(Radios, ARadioReplacedBesideAFarCall,
                         testing::Values(RadioReplaced{1, 4, 0}, RadioReplaced{1, -4, 200},
                                         RadioReplaced{1, 4, -200}, RadioReplaced{0, -4, 0},
                                         RadioReplaced{0, 4, 200}, RadioReplaced{0, -4, -200}),
                         [](const auto& test) {
                             const RadioReplaced& replaced = test.param;
                             return "Slot" + std::to_string(replaced.slot + 1) +
                                    (replaced.nextDelaySymbols > 0 ? "NextLate" : "NextEarly") +
                                    std::to_string(static_cast<int>(std::abs(replaced.nextDelaySymbols))) +
                                    ClockName(replaced.clockErrorPpm);
                         });

// A call ends without its MAC_END_PTT, and its last voice bursts share a superframe with the next radio's
// MAC_PTT on the same slot. The other slot calls all along.
struct SharedSuperframe {
    const char* name;
    int slot;  // whose radio changes: 0 or 1
    double nextDelaySymbols;
    size_t tailBursts;  // of the last call's voice in the shared superframe, before the next radio's FACCHs
    double clockErrorPpm;
};

void PrintTo(const SharedSuperframe& shared, std::ostream* out) {
    *out << shared.name;
}

class ACallsTail : public testing::TestWithParam<SharedSuperframe> {};

// The voice before the next radio's MAC_PTT is the last radio's, and is read where that radio lies.
TEST_P(ACallsTail, IsHeardBesideTheNextRadiosMacPtt) {
    constexpr size_t kLastVoiceSuperframes = kVoiceSuperframes + 1;  // the last one shared
    constexpr size_t kFramesOf4V = 4;
    const SharedSuperframe& shared = GetParam();
    const Voice lastVoice = tx::RandomVoice(kLastVoiceSuperframes * tx::kHalfRateFramesPerSuperframe, 14);
    tx::SlotTraffic last = CallFrom(4501, lastVoice);
    last.pop_back();  // its MAC_END_PTT
    tx::SlotTraffic next = CallFrom(4502, kSecondVoice);
    for (size_t index = 0; index < tx::kSuperframeBursts / 2; ++index) {
        (index < shared.tailBursts ? next.front() : last.back())[index] = tx::Burst{};
    }
    const size_t sharedAt = last.size() - 1;
    next = Then(Silence(sharedAt), next);
    const size_t alongSuperframes = next.size();
    const Voice alongVoice = tx::RandomVoice((alongSuperframes - 2) * tx::kHalfRateFramesPerSuperframe, 15);
    std::array<Transmission, 2> sent{};
    (shared.slot == 0 ? sent[0].first : sent[0].second) = last;
    (shared.slot == 0 ? sent[0].second : sent[0].first) = CallFrom(77, alongVoice);
    (shared.slot == 0 ? sent[1].first : sent[1].second) = next;
    sent[1].radios[shared.slot].delaySymbols = shared.nextDelaySymbols;
    std::array<std::map<uint32_t, size_t>, 2> sources;
    sources[shared.slot] = {{4501, sharedAt}, {4502, next.size() - sharedAt}};
    sources[1 - shared.slot] = {{77, alongSuperframes}};
    // The last call's voice up to its tail, in 4V bursts, then the next call's.
    Voice bothCalls(
        lastVoice.begin(),
        lastVoice.begin() + static_cast<ptrdiff_t>(kVoiceSuperframes * tx::kHalfRateFramesPerSuperframe +
                                                   kFramesOf4V * shared.tailBursts));
    bothCalls.insert(bothCalls.end(), kSecondVoice.begin(), kSecondVoice.end());
    HearEachWay(sent, shared.clockErrorPpm, [&](const Heard& heard, int slot, const std::string& figures) {
        EXPECT_EQ(heard.sources, sources) << figures;
        const Voice& voice = slot == shared.slot ? bothCalls : alongVoice;
        EXPECT_TRUE(heard.voice == voice)
            << figures << ": " << heard.voice.size() << " frames of " << voice.size();
    });
}

// Delays in symbols against the last radio, which is nominal like the other slot's.
INSTANTIATE_TEST_SUITE_P(
    Radios, ACallsTail,
    testing::Values(SharedSuperframe{"Slot1NextSymbolLate", 0, 1, 4, 0},
                    SharedSuperframe{"Slot2NextSymbolEarlyFast200Ppm", 1, -1, 4, 200},
                    SharedSuperframe{"Slot1NextThreeSymbolsEarlySlow200Ppm", 0, -3, 2, -200},
                    SharedSuperframe{"Slot2NextThreeSymbolsLate", 1, 3, 3, 0},
                    SharedSuperframe{"Slot1NextThreeQuartersLate", 0, 0.75, 4, 0},
                    SharedSuperframe{"Slot2NextThreeQuartersEarlySlow200Ppm", 1, -0.75, 1, -200}),
    [](const auto& test) { return std::string(test.param.name); });

// The receiver's clock is never exact, and moves both radios' bursts alike against its count: 0.6 symbol a
// second at 100 ppm. A slot that is silent while the other slot's call keeps the frame must move with them,
// so that its own call, when it comes, lies where its timing puts it. After 29 s at 200 ppm, 35 symbols.
struct LateCall {
    const char* name;
    int lateSlot;  // 0 or 1; the other one calls all along
    double clockErrorPpm;
};

void PrintTo(const LateCall& call, std::ostream* out) {
    *out << call.name;
}

class ALateCall : public testing::TestWithParam<LateCall> {};

// Catches a late call lost, or its first superframes, where its radio's syncs are not sought where the count
// puts them, or where the frame does not follow the clock through the other slot's call.
TEST_P(ALateCall, IsHeardWholeAfterTheOtherSlotsLongCall) {
    constexpr size_t kSilentSuperframes = 80;  // 29 s
    const size_t allAlong = kSilentSuperframes + kSuperframes;
    const Voice longVoice = tx::RandomVoice((allAlong - 2) * tx::kHalfRateFramesPerSuperframe, 3);
    const tx::SlotTraffic late = Then(Silence(kSilentSuperframes), CallFrom(4501, kFirstVoice));
    const tx::SlotTraffic along = CallFrom(77, longVoice);
    const int slot = GetParam().lateSlot;
    const Transmission sent = slot == 0 ? Transmission{late, along} : Transmission{along, late};
    std::array<size_t, 2> records{};
    records[slot] = kSuperframes;
    records[1 - slot] = allAlong;

    const Heard clean = Hear(sent, {.clockErrorPpm = GetParam().clockErrorPpm, .selectedSlot = slot});
    EXPECT_EQ(clean.records, records);
    EXPECT_TRUE(clean.voice == kFirstVoice) << clean.voice.size() << " frames of " << kFirstVoice.size();
    const Heard noisy = Hear(sent, {.noise = kNoise, .clockErrorPpm = GetParam().clockErrorPpm});
    EXPECT_EQ(noisy.records, records) << "with noise";
}

// The slot's radio called before, and its next call is joined late, its first superframe unheard. Such a call
// is heard from its first whole ESS, which ends with the 2V burst before the slot's SACCH, its first sync:
// that burst is read where the slot's timing puts it, which is where that radio's last call lay, moved as the
// clock moved every burst since, and is read again where its SACCH puts the slot if that lies beyond the fine
// search. Catches that 2V lost where neither reading finds the radio.
TEST_P(ALateCall, IsReadWhereItsRadioWasWhenJoinedLate) {
    constexpr size_t kSilentSuperframes = 80;
    const Voice nextVoice = tx::RandomVoice(kVoiceSuperframes * tx::kHalfRateFramesPerSuperframe, 7);
    tx::SlotTraffic joinedLate = CallFrom(4502, nextVoice);
    joinedLate.erase(joinedLate.begin());
    const tx::SlotTraffic late =
        Then(Then(CallFrom(4501, kFirstVoice), Silence(kSilentSuperframes)), joinedLate);
    const size_t allAlong = late.size();
    const tx::SlotTraffic along =
        CallFrom(77, tx::RandomVoice((allAlong - 2) * tx::kHalfRateFramesPerSuperframe, 3));
    const int slot = GetParam().lateSlot;
    const Transmission sent = slot == 0 ? Transmission{late, along} : Transmission{along, late};
    std::array<size_t, 2> records{};
    records[slot] = kSuperframes + joinedLate.size();
    records[1 - slot] = allAlong;
    constexpr size_t kFramesOf2V = 2;
    Voice bothCalls = kFirstVoice;
    bothCalls.insert(bothCalls.end(), nextVoice.begin() + tx::kHalfRateFramesPerSuperframe - kFramesOf2V,
                     nextVoice.end());

    const Heard clean = Hear(sent, {.clockErrorPpm = GetParam().clockErrorPpm, .selectedSlot = slot});
    EXPECT_EQ(clean.records, records);
    EXPECT_TRUE(clean.voice == bothCalls) << clean.voice.size() << " frames of " << bothCalls.size();
}

INSTANTIATE_TEST_SUITE_P(
    ReceiverClocks, ALateCall,
    testing::Values(LateCall{"Slot1", 0, 0}, LateCall{"Slot1Fast20Ppm", 0, 20},
                    LateCall{"Slot1Slow20Ppm", 0, -20}, LateCall{"Slot1Fast100Ppm", 0, 100},
                    LateCall{"Slot1Slow100Ppm", 0, -100}, LateCall{"Slot1Fast200Ppm", 0, 200},
                    LateCall{"Slot1Slow200Ppm", 0, -200}, LateCall{"Slot2", 1, 0},
                    LateCall{"Slot2Fast20Ppm", 1, 20}, LateCall{"Slot2Slow20Ppm", 1, -20},
                    LateCall{"Slot2Fast100Ppm", 1, 100}, LateCall{"Slot2Slow100Ppm", 1, -100},
                    LateCall{"Slot2Fast200Ppm", 1, 200}, LateCall{"Slot2Slow200Ppm", 1, -200}),
    [](const auto& test) { return std::string(test.param.name); });

// As above, but a radio changes while the late slot is silent: the late slot's next call comes from another
// radio, or the other slot's call ends and another radio's follows at once, so that the frame stays locked
// on a radio at another distance. The joined-late call is heard from its first whole ESS all the same: its
// 2V burst, read before the slot's first sync, is read again where that sync puts the slot.
struct RadioChange {
    const char* name;
    int lateSlot;
    double clockErrorPpm;
    tx::Radio lateNext;        // sends the late slot's joined-late call
    tx::Radio alongNext;       // sends the other slot's second call
    bool alongChanges = true;  // else the other slot's one call goes on
};

void PrintTo(const RadioChange& change, std::ostream* out) {
    *out << change.name;
}

class ARadioChange : public testing::TestWithParam<RadioChange> {};

TEST_P(ARadioChange, LeavesALateCallHeardFromItsFirstWholeEss) {
    constexpr size_t kSilentSuperframes = 20;
    constexpr size_t kAlongChange = kSuperframes + kSilentSuperframes / 2;
    const RadioChange& change = GetParam();
    const Voice nextVoice = tx::RandomVoice(kVoiceSuperframes * tx::kHalfRateFramesPerSuperframe, 7);
    tx::SlotTraffic joinedLate = CallFrom(4502, nextVoice);
    joinedLate.erase(joinedLate.begin());
    const size_t joinedAt = kSuperframes + kSilentSuperframes;
    const size_t allAlong = joinedAt + joinedLate.size();
    const size_t alongFirst = change.alongChanges ? kAlongChange : allAlong;
    const tx::SlotTraffic along =
        CallFrom(77, tx::RandomVoice((alongFirst - 2) * tx::kHalfRateFramesPerSuperframe, 3));
    const tx::SlotTraffic alongNext =
        change.alongChanges
            ? Then(Silence(kAlongChange),
                   CallFrom(78, tx::RandomVoice(
                                    (allAlong - kAlongChange - 2) * tx::kHalfRateFramesPerSuperframe, 5)))
            : tx::SlotTraffic{};
    const tx::SlotTraffic late = CallFrom(4501, kFirstVoice);
    const tx::SlotTraffic lateNext = Then(Silence(joinedAt), joinedLate);
    const int slot = change.lateSlot;
    std::array<Transmission, 2> sent{};
    sent[0] = slot == 0 ? Transmission{late, along} : Transmission{along, late};
    sent[1] = slot == 0 ? Transmission{lateNext, alongNext} : Transmission{alongNext, lateNext};
    sent[1].radios[slot] = change.lateNext;
    sent[1].radios[1 - slot] = change.alongNext;
    std::array<std::map<uint32_t, size_t>, 2> sources;
    sources[slot] = {{4501, kSuperframes}, {4502, joinedLate.size()}};
    sources[1 - slot] = {{77, alongFirst}};
    if (change.alongChanges) {
        sources[1 - slot][78] = allAlong - kAlongChange;
    }
    constexpr size_t kFramesOf2V = 2;
    Voice bothCalls = kFirstVoice;
    bothCalls.insert(bothCalls.end(), nextVoice.begin() + tx::kHalfRateFramesPerSuperframe - kFramesOf2V,
                     nextVoice.end());

    const Heard clean = Hear(sent, {.clockErrorPpm = change.clockErrorPpm, .selectedSlot = slot});
    EXPECT_EQ(clean.sources, sources);
    EXPECT_TRUE(clean.voice == bothCalls) << clean.voice.size() << " frames of " << bothCalls.size();
}

// Delays in symbols against the first radio of each slot.
INSTANTIATE_TEST_SUITE_P(
    Radios, ARadioChange,
    testing::Values(
        RadioChange{"Slot1AfterTheOtherSlotsRadioChanges", 0, 0, {}, {.delaySymbols = 1.5}},
        RadioChange{"Slot1AfterTheOtherSlotsRadioChangesFast100Ppm", 0, 100, {}, {.delaySymbols = 1}},
        RadioChange{"Slot2AfterTheOtherSlotsRadioChangesSlow200Ppm", 1, -200, {}, {.delaySymbols = -1.5}},
        RadioChange{"Slot2AfterTheOtherSlotsRadioChangesFar", 1, 0, {}, {.delaySymbols = 5}},
        RadioChange{"Slot1FromAnotherRadio", 0, 0, {.delaySymbols = 1.5}, {}, false},
        RadioChange{"Slot1FromAnotherRadioFarSlow100Ppm", 0, -100, {.delaySymbols = -5}, {}, false},
        RadioChange{"Slot2FromAnotherRadioFast200Ppm", 1, 200, {.delaySymbols = -1.5}, {}, false},
        RadioChange{"Slot2FromAnotherRadioFar", 1, 0, {.delaySymbols = 5}, {}, false}),
    [](const auto& test) { return std::string(test.param.name); });

// A slot's call ends, and after a pause the next call on it comes from another radio, at another distance:
// anywhere within the reach of the frame's count, not of the last radio's timing.
struct NextRadio {
    const char* name;
    tx::Radios firstCall;       // the radios of each slot's first call
    tx::Radios secondCall;      // of each slot's second
    bool secondSlotCallsAlong;  // else it calls twice, like the first slot
    double clockErrorPpm = 0;
};

void PrintTo(const NextRadio& next, std::ostream* out) {
    *out << next.name;
}

class ASlotsNextRadio : public testing::TestWithParam<NextRadio> {};

TEST_P(ASlotsNextRadio, IsHeardWherever) {
    constexpr size_t kPauseSuperframes = 3;
    const size_t secondCallStart = kSuperframes + kPauseSuperframes;
    const Voice nextVoice = tx::RandomVoice(kVoiceSuperframes * tx::kHalfRateFramesPerSuperframe, 4);
    const NextRadio& next = GetParam();
    const tx::SlotTraffic along = CallFrom(
        77, tx::RandomVoice((secondCallStart + kSuperframes - 2) * tx::kHalfRateFramesPerSuperframe, 5));
    std::array<Transmission, 2> sent = {
        Transmission{CallFrom(4501, kFirstVoice),
                     next.secondSlotCallsAlong ? along : CallFrom(78, kSecondVoice), next.firstCall},
        Transmission{Then(Silence(secondCallStart), CallFrom(4502, nextVoice)),
                     next.secondSlotCallsAlong ? tx::SlotTraffic{}
                                               : Then(Silence(secondCallStart), CallFrom(79, kFirstVoice)),
                     next.secondCall}};
    const std::array<size_t, 2> records = {
        2 * kSuperframes, next.secondSlotCallsAlong ? secondCallStart + kSuperframes : 2 * kSuperframes};
    Voice bothCalls = kFirstVoice;
    bothCalls.insert(bothCalls.end(), nextVoice.begin(), nextVoice.end());

    const Heard clean = Hear(sent, {.clockErrorPpm = next.clockErrorPpm, .selectedSlot = 0});
    EXPECT_EQ(clean.records, records);
    EXPECT_TRUE(clean.voice == bothCalls) << clean.voice.size() << " frames of " << bothCalls.size();
    EXPECT_EQ(Hear(sent, {.noise = kNoise, .clockErrorPpm = next.clockErrorPpm}).records, records)
        << "with noise";
}

// Delays in symbols.
constexpr tx::Radio kLate{.delaySymbols = 1.5};
constexpr tx::Radio kEarly{.delaySymbols = -1.5};
constexpr tx::Radio kNominal{};
constexpr tx::Radio kFiveLate{.delaySymbols = 5};
constexpr tx::Radio kFiveEarly{.delaySymbols = -5};

INSTANTIATE_TEST_SUITE_P(
    Radios, ASlotsNextRadio,
    testing::Values(
        NextRadio{"LateThenEarly", {kLate, kNominal}, {kEarly, kNominal}, true},
        NextRadio{"LateThenEarlyFast100Ppm", {kLate, kNominal}, {kEarly, kNominal}, true, 100},
        NextRadio{"LateThenEarlySlow100Ppm", {kLate, kNominal}, {kEarly, kNominal}, true, -100},
        NextRadio{"EarlyThenLate", {kEarly, kNominal}, {kLate, kNominal}, true},
        NextRadio{"BothSlotsAnew", {kLate, kNominal}, {kNominal, kLate}, false},
        NextRadio{"BothSlotsAnewFast100Ppm", {kEarly, kNominal}, {kLate, kNominal}, false, 100},
        NextRadio{"FiveEarlyThenFiveLate", {kFiveEarly, kNominal}, {kFiveLate, kNominal}, true},
        NextRadio{
            "FiveLateThenFiveEarlySlow200Ppm", {kFiveLate, kNominal}, {kFiveEarly, kNominal}, true, -200}),
    [](const auto& test) { return std::string(test.param.name); });

// A slot's next call keys up in the superframe right after the last call's MAC_END_PTT, the other slot
// silent or calling along.
struct BackToBack {
    const char* name;
    int slot;  // whose calls follow each other: 0 or 1
    bool otherSlotCallsAlong;
};

void PrintTo(const BackToBack& calls, std::ostream* out) {
    *out << calls.name;
}

class CallsBackToBack : public testing::TestWithParam<BackToBack> {};

// The engine's hang time, counted from the last call's voice, ends between the next call's MAC_PTT and its
// first voice superframe. Catches the algorithm that the MAC_PTT named forgotten there, and that
// superframe's 4V bursts, before its ESS, not heard.
TEST_P(CallsBackToBack, AreBothHeardWhole) {
    const BackToBack& calls = GetParam();
    const Voice nextVoice = tx::RandomVoice(kVoiceSuperframes * tx::kHalfRateFramesPerSuperframe, 4);
    const tx::SlotTraffic twoCalls = Then(CallFrom(4501, kFirstVoice), CallFrom(4502, nextVoice));
    const tx::SlotTraffic other =
        calls.otherSlotCallsAlong
            ? CallFrom(77, tx::RandomVoice((twoCalls.size() - 2) * tx::kHalfRateFramesPerSuperframe, 5))
            : tx::SlotTraffic{};
    const Transmission sent = calls.slot == 0 ? Transmission{twoCalls, other} : Transmission{other, twoCalls};
    Voice bothCalls = kFirstVoice;
    bothCalls.insert(bothCalls.end(), nextVoice.begin(), nextVoice.end());

    const Heard heard = Hear(sent, {.selectedSlot = calls.slot});
    EXPECT_EQ(heard.records[calls.slot], 2 * kSuperframes);
    EXPECT_TRUE(heard.voice == bothCalls) << heard.voice.size() << " frames of " << bothCalls.size();
}

INSTANTIATE_TEST_SUITE_P(Slots, CallsBackToBack,
                         testing::Values(BackToBack{"Slot1", 0, false}, BackToBack{"Slot2", 1, false},
                                         BackToBack{"Slot1BesideACall", 0, true},
                                         BackToBack{"Slot2BesideACall", 1, true}),
                         [](const auto& test) { return std::string(test.param.name); });

// Catches records of a silent slot: one whose timing walked with the receiver's clock, 1.2 symbols a second
// at 200 ppm, or on its own, would reach the other slot's bursts, 180 symbols away, within these three
// minutes, and take their syncs for its own. Half an hour is the false-sync benchmark's.
class ASilentSlot : public testing::TestWithParam<double> {};

TEST_P(ASilentSlot, GivesNoRecordBesideALongCall) {
    constexpr size_t kCallSuperframes = 500;  // three minutes
    const Voice longVoice = tx::RandomVoice((kCallSuperframes - 2) * tx::kHalfRateFramesPerSuperframe, 6);
    const Heard heard =
        Hear(Transmission{{}, CallFrom(77, longVoice)}, {.noise = kNoise, .clockErrorPpm = GetParam()});
    EXPECT_EQ(heard.records, (std::array<size_t, 2>{0, kCallSuperframes}));
}

INSTANTIATE_TEST_SUITE_P(ReceiverClocks, ASilentSlot, testing::Values(200.0, -200.0),
                         [](const auto& test) { return ClockName(test.param); });

// A slot whose bursts carry no signal at all, as in an edited or generated recording, beside the other slot's
// call. Its bursts would be decided with the levels that the slot learnt last: its last radio's, or those of
// the other slot's radio where it never sent. Where that radio was tuned low, silence lies above their mean,
// and its run of one symbol holds a valid DUID, a 4V burst's. Catches records of what was never sent, and
// voice bursts taken from what the slot sent last.
struct NoSignal {
    const char* name;
    int silentSlot;     // 0 or 1
    bool calledBefore;  // the silent slot's radio called before it fell silent; else it never sends
    tx::Radios radios;
    double receiverOffset = 0;  // as a share of the outer level: the silence is then at the offset
    double clockErrorPpm = 0;
};

void PrintTo(const NoSignal& silent, std::ostream* out) {
    *out << silent.name;
}

class ASlotThatSendsNothing : public testing::TestWithParam<NoSignal> {};

TEST_P(ASlotThatSendsNothing, GivesNoRecordAndNoVoice) {
    constexpr size_t kAlongSuperframes = 100;  // 36 s
    const NoSignal& silent = GetParam();
    const int slot = silent.silentSlot;
    const tx::SlotTraffic along =
        CallFrom(77, tx::RandomVoice((kAlongSuperframes - 2) * tx::kHalfRateFramesPerSuperframe, 13));
    const tx::SlotTraffic quiet = silent.calledBefore ? CallFrom(4501, kFirstVoice) : tx::SlotTraffic{};
    Transmission sent = slot == 0 ? Transmission{quiet, along} : Transmission{along, quiet};
    sent.radios = silent.radios;
    std::array<size_t, 2> records{};
    records[slot] = silent.calledBefore ? kSuperframes : 0;
    records[1 - slot] = kAlongSuperframes;
    const Voice& voice = silent.calledBefore ? kFirstVoice : Voice{};

    const Heard heard = Hear(
        sent, {.clockErrorPpm = silent.clockErrorPpm, .selectedSlot = slot, .offset = silent.receiverOffset});
    EXPECT_EQ(heard.records, records);
    EXPECT_TRUE(heard.voice == voice) << heard.voice.size() << " frames of " << voice.size();
}

// Offsets as a share of the outer level.
constexpr tx::Radio kTunedLow{.offset = -0.2};
constexpr tx::Radio kTunedHigh{.offset = 0.2};

INSTANTIATE_TEST_SUITE_P(
    Radios, ASlotThatSendsNothing,
    testing::Values(NoSignal{"Slot1AfterARadioTunedLow", 0, true, {kTunedLow, kNominal}},
                    NoSignal{"Slot2AfterARadioTunedLow", 1, true, {kNominal, kTunedLow}},
                    NoSignal{"Slot1BesideARadioTunedLow", 0, false, {kNominal, kTunedLow}},
                    NoSignal{"Slot2BesideARadioTunedLow", 1, false, {kTunedLow, kNominal}},
                    NoSignal{"Slot1AfterARadioTunedHigh", 0, true, {kTunedHigh, kNominal}},
                    NoSignal{"Slot2BesideARadioTunedHigh", 1, false, {kTunedHigh, kNominal}},
                    NoSignal{"Slot1AfterAReceiverTunedLow", 0, true, {}, -0.2},
                    NoSignal{"Slot2BesideAReceiverTunedLow", 1, false, {}, -0.2},
                    NoSignal{"Slot1AfterAReceiverTunedHigh", 0, true, {}, 0.2},
                    NoSignal{"Slot2BesideAReceiverTunedHigh", 1, false, {}, 0.2},
                    NoSignal{"Slot1AfterARadioTunedLowFiveSymbolsEarlyFast200Ppm",
                             0,
                             true,
                             {tx::Radio{.offset = -0.2, .delaySymbols = -5}, kNominal},
                             0,
                             200},
                    NoSignal{"Slot2AfterARadioTunedLowBesideOneFiveSymbolsLateSlow200Ppm",
                             1,
                             true,
                             {kFiveLate, kTunedLow},
                             0,
                             -200}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
