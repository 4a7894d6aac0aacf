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
    Voice voice;                      // of the time slot selected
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
    Fade fade{};               // of the first transmission's symbols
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
    std::vector<float> audio;
    for (const Transmission& transmission : sent) {
        const tx::Symbols symbols =
            tx::Superframes(tx::Direction::Inbound, kIds, transmission.first, transmission.second);
        const std::vector<float> radios = tx::ModulateRadios(symbols, channel, transmission.radios);
        if (audio.empty()) {
            audio = radios;
            const Fade fade = reception.fade;
            const auto at = [&](size_t symbol) {
                return std::lround(tx::SymbolSample(symbol, tx::Modulation::HCpm, channel));
            };
            if (fade.last > fade.first) {
                std::fill(audio.begin() + at(fade.first), audio.begin() + at(fade.last), 0.0f);
            }
            channel.noise = 0;
            channel.offset = 0;
            continue;
        }
        audio.resize(std::max(audio.size(), radios.size()));
        std::transform(radios.begin(), radios.end(), audio.begin(), audio.begin(), std::plus<>());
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
        SecondRadio{"FirstRadioSymbolLate", {}, {.delaySymbols = 1}},
        SecondRadio{"FirstRadioSymbolAndAHalfEarly", {}, {.delaySymbols = -1.5}},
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

// The receiver's clock is never exact, and moves both radios' bursts alike against its count: 0.6 symbol a
// second at 100 ppm. A slot that is silent while the other slot's call keeps the frame must move with them,
// so that its own call, when it comes, lies where its timing puts it.
struct LateCall {
    const char* name;
    int lateSlot;  // 0 or 1; the other one calls all along
    double clockErrorPpm;
};

void PrintTo(const LateCall& call, std::ostream* out) {
    *out << call.name;
}

class ALateCall : public testing::TestWithParam<LateCall> {};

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
// that burst is read where the slot's timing puts it, which is where that radio's last call lay.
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

INSTANTIATE_TEST_SUITE_P(ReceiverClocks, ALateCall,
                         testing::Values(LateCall{"Slot1", 0, 0}, LateCall{"Slot1Fast20", 0, 20},
                                         LateCall{"Slot1Slow20", 0, -20}, LateCall{"Slot1Fast100", 0, 100},
                                         LateCall{"Slot1Slow100", 0, -100}, LateCall{"Slot1Fast200", 0, 200},
                                         LateCall{"Slot1Slow200", 0, -200}, LateCall{"Slot2", 1, 0},
                                         LateCall{"Slot2Fast20", 1, 20}, LateCall{"Slot2Slow20", 1, -20},
                                         LateCall{"Slot2Fast100", 1, 100}, LateCall{"Slot2Slow100", 1, -100},
                                         LateCall{"Slot2Fast200", 1, 200}, LateCall{"Slot2Slow200", 1, -200}),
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

INSTANTIATE_TEST_SUITE_P(
    Radios, ASlotsNextRadio,
    testing::Values(NextRadio{"LateThenEarly", {kLate, kNominal}, {kEarly, kNominal}, true},
                    NextRadio{"LateThenEarlyFast100", {kLate, kNominal}, {kEarly, kNominal}, true, 100},
                    NextRadio{"LateThenEarlySlow100", {kLate, kNominal}, {kEarly, kNominal}, true, -100},
                    NextRadio{"EarlyThenLate", {kEarly, kNominal}, {kLate, kNominal}, true},
                    NextRadio{"BothSlotsAnew", {kLate, kNominal}, {kNominal, kLate}, false},
                    NextRadio{"BothSlotsAnewFast100", {kEarly, kNominal}, {kLate, kNominal}, false, 100}),
    [](const auto& test) { return std::string(test.param.name); });

// Half an hour is the false-sync benchmark's; three minutes let a walk of 1.2 symbols a second at 200 ppm
// reach the other slot's bursts, 180 symbols away.
class ASilentSlot : public testing::TestWithParam<double> {};

TEST_P(ASilentSlot, GivesNoRecordBesideALongCall) {
    constexpr size_t kCallSuperframes = 500;  // three minutes
    const Voice longVoice = tx::RandomVoice((kCallSuperframes - 2) * tx::kHalfRateFramesPerSuperframe, 6);
    const Heard heard =
        Hear(Transmission{{}, CallFrom(77, longVoice)}, {.noise = kNoise, .clockErrorPpm = GetParam()});
    EXPECT_EQ(heard.records, (std::array<size_t, 2>{0, kCallSuperframes}));
}

INSTANTIATE_TEST_SUITE_P(ReceiverClocks, ASilentSlot, testing::Values(200.0, -200.0),
                         [](const auto& test) { return test.param > 0 ? "Fast200" : "Slow200"; });

}  // namespace
