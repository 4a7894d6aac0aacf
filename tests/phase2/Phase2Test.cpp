// Phase 2 from audio to call records and to the codec link, through ISgDecoder.
#include <gmock/gmock.h>

#include <thread>

#include "p25/TestEngine.h"
#include "p25/phase2/BurstLayout.h"
#include "transmitter/Phase1.h"
#include "transmitter/Phase2.h"

namespace {

using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using tx::Direction;
using Voice = std::vector<tx::HalfRateFrame>;

constexpr tx::NetIds kIds{0xBEE07, 0x1A2, 659};
constexpr size_t kFrames = tx::kHalfRateFramesPerSuperframe;
// Counts the bursts of one slot, not those of the superframe, where the two slots' bursts are
// interleaved.
constexpr size_t kSacch = 5;
constexpr uint32_t kPastHangTimeMs = 1500;

constexpr tx::Call kGroupCall{.talkgroup = 101, .source = 4501};
constexpr tx::Call kOtherCall{.talkgroup = 202, .source = 77};
constexpr tx::Call kEncryptedCall{.talkgroup = 303, .source = 88, .algorithm = 0x84};

std::string Record(int timeslot, const std::string& fields) {
    return "APCO;V;Type: TDMA;Time slot: " + std::to_string(timeslot) + fields;
}

// The traffic opens with a superframe of signalling that holds the MAC_PTT, goes on with the voice
// superframes and closes with the end of the call. Tests rely on this order: [0] is the start, [1]
// the first voice superframe, and pop_back() leaves a call that is not ended.
tx::SlotTraffic Call(const tx::Call& call, const Voice& voice = {}) {
    return tx::CallTraffic(call, kIds.colorCode, voice);
}

// Joins traffic or voice end to end. The left side is taken by value, so neither operand changes
// and a constant can be reused on both sides, as in first + first.
template <typename T>
std::vector<T> operator+(std::vector<T> a, const std::vector<T>& b) {
    tx::Append(a, b);
    return a;
}

// The range must lie inside the voice, as subspan does not check it.
Voice Part(const Voice& voice, size_t first, size_t count) {
    const auto part = std::span(voice).subspan(first, count);
    return {part.begin(), part.end()};
}

// An engine with an open codec link, and a transmitter on its channel.
class Receiver : public TestEngine {
public:
    // The codec link is opened before any audio is fed, so that direct.voice collects from the
    // first frame on.
    explicit Receiver(Direction sentDirection, uint32_t hostRateHz = 48000)
        : TestEngine(hostRateHz), direction(sentDirection), channel{.rateHz = hostRateHz} {
        (*this)->OpenCodec(false);
    }

    // With `automatic` the receiver may replace these by identifiers it hears; without it they
    // stay as set, even when the traffic announces others.
    void SetIds(const tx::NetIds& ids, bool automatic = false) {
        (*this)->SetNetIds(static_cast<int32_t>(ids.wacn), static_cast<int32_t>(ids.systemId),
                           static_cast<int32_t>(ids.colorCode), automatic);
    }

    void SetRules(const std::vector<std::string>& rules) {
        (*this)->SetFilterRules(rules);
        (*this)->SetFilterEnabled(1);
    }

    // The traffic is always sent with kIds, so a test of wrong identifiers has to change the
    // receiver's, not the transmitter's. A slot left out is sent without traffic.
    tx::Symbols Weave(const tx::SlotTraffic& first, const tx::SlotTraffic& second = {}) const {
        return tx::Superframes(direction, kIds, first, second);
    }
    // Reads `channel` at the time of the call, so a test changes level, offset, noise or clock
    // error by setting it beforehand. The engine keeps its state from one call to the next, which
    // is why tests that need independent runs build a fresh receiver.
    void HearSymbols(const tx::Symbols& symbols) {
        Feed(tx::Modulate(symbols, tx::ModulationOf(direction), channel));
    }
    void Hear(const tx::SlotTraffic& first, const tx::SlotTraffic& second = {}) {
        HearSymbols(Weave(first, second));
    }

    Direction direction;
    tx::Channel channel;
};

std::string Name(Direction direction) {
    return direction == Direction::Inbound ? "Inbound" : "Outbound";
}

class Phase2AtRate : public testing::TestWithParam<std::tuple<Direction, uint32_t>> {
protected:
    Receiver receiver{std::get<Direction>(GetParam()), std::get<uint32_t>(GetParam())};
};

INSTANTIATE_TEST_SUITE_P(All, Phase2AtRate,
                         testing::Combine(testing::Values(Direction::Inbound, Direction::Outbound),
                                          testing::Values(44100u, 48000u, 96000u)),
                         [](const auto& test) {
                             // GoogleTest wants names that are unique and made of letters, digits
                             // or underscores, such as Inbound44100.
                             return Name(std::get<0>(test.param)) + std::to_string(std::get<1>(test.param));
                         });

TEST_P(Phase2AtRate, LearnsTheIdentifiersAndReportsBothSlots) {
    const tx::Call toUnit{.source = 9, .destination = 70000};
    tx::SlotTraffic unitCall = Call(toUnit);
    unitCall.pop_back();
    receiver.SetIds({}, true);
    // The first superframe brings the identifiers on slot 1 while slot 2 idles, which gives the
    // two records without fields. The calls then run side by side: three superframes on slot 1,
    // but two on slot 2, whose end was removed, so only the group call reports a colour code.
    receiver.Hear(tx::NetworkStatusTraffic(kIds) + Call(kGroupCall), tx::IdleTraffic() + unitCall);

    const std::string group = Record(1, ";TGID: 101;SID: 4501;ALGID: 128");
    const std::string unit = Record(2, ";SID: 9;DID: 70000;ALGID: 128");
    EXPECT_THAT(receiver.Records(),
                ElementsAre(Record(1, ""), Record(2, ""), group, unit, group, unit, group + ";Cc: 659"));
}

TEST_P(Phase2AtRate, WithWrongIdentifiersNoCallIsRead) {
    // One flipped bit makes the seed wrong. The network status that follows names the right
    // identifiers, but as automatic is off they must not be taken over.
    receiver.SetIds({kIds.wacn ^ 0x80000, kIds.systemId, kIds.colorCode});
    const Voice voice = tx::RandomVoice(kFrames);
    receiver.Hear(tx::NetworkStatusTraffic(kIds) + Call(kGroupCall, voice),
                  tx::IdleTraffic() + Call(kOtherCall));

    // The unscrambled superframe, and the one that is all voice.
    EXPECT_THAT(receiver.Records(), ElementsAre(Record(1, ""), Record(2, ""), Record(1, ""), Record(2, "")));
    EXPECT_THAT(receiver.direct.voice, IsEmpty());
}

TEST_P(Phase2AtRate, SendsTheSelectedSlotsVoiceBitForBit) {
    const Voice first = tx::RandomVoice(kFrames, 1);
    const Voice second = tx::RandomVoice(kFrames, 2);
    receiver.SetIds(kIds);
    // Slots count from 0 here, so 1 is time slot 2. After the first superframe's voice the test
    // moves there, and the expected voice holds only if the 2 and the -1 that follow leave that
    // choice in place. The first slot's second superframe must not be heard.
    receiver.afterEachBlock = [&] {
        if (receiver.direct.voice.size() == kFrames) {
            receiver->SelectTimeslot(1);
            receiver->SelectTimeslot(2);
            receiver->SelectTimeslot(-1);
        }
    };
    tx::SlotTraffic slot1 = Call(kGroupCall, first + first);
    slot1.pop_back();
    tx::SlotTraffic slot2 = Call(kOtherCall, second + second);
    slot2.pop_back();
    receiver.Hear(slot1, slot2);

    EXPECT_EQ(receiver.direct.voice, first + second);
}

TEST_P(Phase2AtRate, NothingOfAnEncryptedOrDeniedCallReachesTheCodec) {
    const Voice allowed = tx::RandomVoice(kFrames, 1);
    const Voice secret = tx::RandomVoice(kFrames, 2);
    receiver.SetIds(kIds);
    receiver.SetRules({"APCO;TGID: 202;Deny"});
    // The later calls are joined late, so only their own voice superframes can tell what they are.
    receiver.Hear({Call(kGroupCall)[0], tx::VoiceSuperframe(kGroupCall, allowed),
                   tx::VoiceSuperframe(kOtherCall, secret), tx::VoiceSuperframe(kGroupCall, allowed),
                   tx::VoiceSuperframe(kEncryptedCall, secret)});

    // No frame of the denied or the encrypted superframe may come through, not even the 4V bursts
    // sent ahead of that superframe's own ESS and SACCH. The allowed call between them must still
    // come whole.
    EXPECT_EQ(receiver.direct.voice, allowed + allowed);
    EXPECT_THAT(receiver.Records(EventCode::RecordDenied),
                ElementsAre(Record(1, ";TGID: 202;SID: 77;ALGID: 128")));
    EXPECT_THAT(receiver.Records(), Contains(Record(1, ";TGID: 303;SID: 88;ALGID: 132")));
}

TEST_P(Phase2AtRate, FollowsAChangeBetweenThePhases) {
    const auto hearPhase1 = [&] {
        receiver.Feed(
            tx::Modulate(tx::VoiceCall(kIds.colorCode, kOtherCall), tx::Modulation::C4fm, receiver.channel));
    };
    const Voice voice = tx::RandomVoice(kFrames);
    // The colour code comes from the Phase 1 NAC.
    receiver.SetIds({kIds.wacn, kIds.systemId, 0}, true);
    hearPhase1();
    receiver.FeedSilence(kPastHangTimeMs + 600);
    receiver.Hear(Call(kGroupCall, voice));
    receiver.FeedSilence(kPastHangTimeMs);
    hearPhase1();

    const auto fdma = HasSubstr("Type: FDMA");
    const auto tdma = HasSubstr("Type: TDMA;Time slot: 1;TGID: 101");
    EXPECT_THAT(receiver.Records(), ElementsAre(fdma, fdma, fdma, tdma, tdma, tdma, fdma, fdma, fdma));
    // Nothing in the Phase 2 call's voice superframe can be descrambled with colour code 0, so the
    // voice also proves that the code was learnt from the Phase 1 call before it.
    EXPECT_EQ(receiver.direct.voice, voice);
}

class Phase2 : public testing::TestWithParam<Direction> {
protected:
    Receiver receiver{GetParam()};
    const Voice voice = tx::RandomVoice(2 * kFrames);
};

INSTANTIATE_TEST_SUITE_P(All, Phase2, testing::Values(Direction::Inbound, Direction::Outbound),
                         [](const auto& test) { return Name(test.param); });

// Not even records without fields may appear, which a receiver with wrong identifiers does give.
TEST_P(Phase2, NothingIsReportedUntilIdentifiersAreKnown) {
    receiver.Hear(tx::IdleTraffic() + Call(kGroupCall, voice));
    EXPECT_THAT(receiver.Records(), IsEmpty());
    EXPECT_THAT(receiver.direct.voice, IsEmpty());
}

TEST_P(Phase2, AnEndOfCallBringsTheColourCode) {
    receiver.SetIds({kIds.wacn, kIds.systemId, 1}, true);
    // Sent unscrambled, so it can be read while the receiver still has colour code 1. The call
    // after it is scrambled with 659 and is lost unless that code was taken over in time.
    const tx::SlotTraffic end = {
        tx::SignallingSuperframe(tx::MacEndPtt(kOtherCall, 659), tx::Scrambling::Off)};
    receiver.Hear(end + Call(kGroupCall, voice));
    EXPECT_EQ(receiver.direct.voice, voice);
}

TEST_P(Phase2, ACallJoinedLateIsHeardFromItsFirstWholeEssAndForgottenAfterTheHangTime) {
    receiver.SetIds(kIds);
    const tx::SlotTraffic late = {tx::VoiceSuperframe(kGroupCall, voice),
                                  tx::VoiceSuperframe(kGroupCall, Part(voice, kFrames, kFrames))};
    receiver.Hear(late);
    receiver.FeedSilence(kPastHangTimeMs);
    receiver.Hear(late);

    // A superframe holds 18 voice frames: four bursts of 4, then a 2V burst that completes the
    // ESS. The first 16 come before the algorithm is known and are dropped, so 2 + 18 remain. The
    // second hearing must lose the same 16, or the algorithm outlived the hang time.
    const Voice fromThe2V = Part(voice, kFrames - 2, kFrames + 2);
    EXPECT_EQ(receiver.direct.voice, fromThe2V + fromThe2V);
}

TEST_P(Phase2, TheEndOfOneCallIsNotJudgedByTheStartOfTheNext) {
    receiver.SetIds(kIds);
    receiver.SetRules({"APCO;TGID: 202;Deny"});
    // Two voice bursts of one call, then the next call's MAC_PTT and two of its voice bursts.
    const auto handOver = [&](const tx::Call& next) {
        tx::SlotSuperframe bursts = tx::VoiceSuperframe(next, voice);
        // The MAC_PTT takes the place of the third burst, so frames 8 to 11 are not sent. Frames 0
        // to 7 belong to the previous call and frames 12 to 17 to the next.
        bursts[2] = Call(next)[0][0];
        return bursts;
    };
    receiver.Hear(
        {Call(kEncryptedCall)[0], handOver(kGroupCall), handOver(kOtherCall), handOver(kGroupCall)});

    const Voice before = Part(voice, 0, 8);
    const Voice after = Part(voice, 12, 6);
    // In order: the encrypted call's 0 to 7 are dropped and the group call's 12 to 17 heard; then
    // the group call's 0 to 7 are heard and the denied call's 12 to 17 dropped; last, the denied
    // call's 0 to 7 are dropped and the group call's 12 to 17 heard.
    EXPECT_EQ(receiver.direct.voice, after + before + after);
}

// The next call on a slot keys up in the superframe right after the last one's MAC_END_PTT, so that the
// engine's hang time, counted from the last call's voice, ends between the next one's MAC_PTT and its voice.
// Catches the algorithm that the MAC_PTT named forgotten there, and the 4V bursts before the first ESS lost.
TEST_P(Phase2, ACallRightAfterTheLastOnTheSlotIsHeardWhole) {
    const Voice next = tx::RandomVoice(2 * kFrames, 2);
    const tx::SlotTraffic bothCalls = Call(kGroupCall, voice) + Call(kOtherCall, next);
    for (const int slot : {0, 1}) {
        Receiver fresh(GetParam());
        fresh.SetIds(kIds);
        // The selection is repeated after every block, and since the voice is expected whole,
        // selecting the slot that is already selected must drop nothing.
        fresh.afterEachBlock = [&] { fresh->SelectTimeslot(slot); };
        if (slot == 0) {
            fresh.Hear(bothCalls);
        } else {
            fresh.Hear({}, bothCalls);
        }
        EXPECT_EQ(fresh.direct.voice, voice + next)
            << "time slot " << slot + 1 << ": " << fresh.direct.voice.size() << " frames";
    }
}

TEST_P(Phase2, OnlyTheSelectedSlotsRecordsDecideOnMuting) {
    receiver.SetIds(kIds);
    receiver.SetRules({"APCO;TGID: 101;Allow"});
    tx::SlotTraffic allowed = Call(kGroupCall, voice);
    // This record names nobody, which the allow list denies.
    allowed[2][kSacch].signalling = tx::MacActive();
    // The second slot's call is not on the allow list and runs through the same superframes, so
    // muting on its records would cut into the first slot's voice.
    receiver.Hear(allowed, Call(kOtherCall, tx::RandomVoice(2 * kFrames, 2)));
    EXPECT_EQ(receiver.direct.voice, voice);
}

TEST_P(Phase2, SignallingIsCorrectedUpToItsLimit) {
    receiver.SetIds(kIds);
    const bool inbound = GetParam() == Direction::Inbound;
    const struct {
        size_t index;
        tx::BurstType type;
        size_t limit;
    } kinds[] = {{0, tx::BurstType::ScrambledFacch, inbound ? 10u : 9u},
                 {kSacch, tx::BurstType::ScrambledSacch, inbound ? 10u : 11u},
                 {4, tx::BurstType::Voice2, 14}};

    for (const auto& [index, type, limit] : kinds) {
        // Run at the limit, where the algorithm must be read, and one past it, where the record
        // must still come but without an algorithm.
        for (const size_t errors : {limit, limit + 1}) {
            // The damaged burst is the only one to tell the algorithm.
            tx::SlotSuperframe bursts = tx::VoiceSuperframe(kGroupCall);
            if (type != tx::BurstType::Voice2) {
                bursts = tx::IdleTraffic()[0];
                bursts[index] = {type, tx::MacPtt(kGroupCall)};
            }
            tx::Symbols symbols = receiver.Weave({bursts});
            const std::vector<size_t> positions = tx::SignallingBits(GetParam(), type);
            for (size_t i = 0; i < errors; ++i) {
                // Steps of 12 keep the flips two six-bit groups apart until the list wraps. The
                // last term is 0 for the first 14 flips and 6 for the fifteenth: in a list of 168
                // positions, i = 14 would return to entry 0 and undo the first flip, but lands on
                // entry 6 instead.
                tx::FlipBit(symbols,
                            tx::BurstBit(0, 0, index) + positions[12 * i % positions.size() + i / 14 * 6]);
            }

            // An algorithm learnt in the run before would hide the failure expected from this one.
            Receiver fresh(GetParam());
            fresh.SetIds(kIds);
            fresh.HearSymbols(symbols);
            EXPECT_THAT(fresh.Records(),
                        ElementsAre(testing::Conditional(errors == limit, HasSubstr("ALGID: 128"),
                                                         Not(HasSubstr("ALGID")))))
                << errors << " errors in burst " << index;
        }
    }
}

// Noise that spoils one bit of a SACCH's DUID would otherwise lose the superframe's only MAC PDU of its slot.
TEST_P(Phase2, ASacchIsReadDespiteAWrongBitInItsDuid) {
    receiver.SetIds(kIds);
    const tx::SlotTraffic traffic(3, tx::VoiceSuperframe(kGroupCall));
    tx::Symbols symbols = receiver.Weave(traffic);
    const BurstLayout& layout = GetParam() == Direction::Inbound ? kInboundLayout : kOutboundLayout;
    for (size_t superframe = 0; superframe < traffic.size(); ++superframe) {
        // Each of the three superframes gets its wrong bit in a different piece of the DUID. The
        // three records expected are one for each SACCH, so losing a single one fails the test.
        tx::FlipBit(symbols, tx::BurstBit(superframe, 0, kSacch) + layout.duid[superframe % 4].first);
    }
    receiver.HearSymbols(symbols);
    EXPECT_THAT(receiver.Records(), ElementsAre(Record(1, ";TGID: 101;SID: 4501;ALGID: 128"),
                                                Record(1, ";TGID: 101;SID: 4501;ALGID: 128"),
                                                Record(1, ";TGID: 101;SID: 4501;ALGID: 128")));
}

TEST_P(Phase2, FindsTheSuperframeFromAnyBurstWithEitherSlotAlone) {
    const tx::SlotTraffic traffic(2, tx::VoiceSuperframe(kGroupCall));
    for (const int timeslot : {1, 2}) {
        const tx::Symbols symbols = timeslot == 1 ? receiver.Weave(traffic) : receiver.Weave({}, traffic);
        // Counted in symbols. A superframe is 12 bursts of 180, or 2160, so even with 1900 missed
        // the second one arrives whole and must be enough to report the call.
        for (const ptrdiff_t missed : {150, 700, 1500, 1900}) {
            Receiver fresh(GetParam());
            fresh.SetIds(kIds);
            fresh.HearSymbols({symbols.begin() + missed, symbols.end()});
            EXPECT_THAT(fresh.Records(), Contains(Record(timeslot, ";TGID: 101;SID: 4501;ALGID: 128")))
                << missed;
            // A superframe found in the wrong place could swap the slots, so no record may name
            // the other one.
            EXPECT_THAT(fresh.Records(), Each(HasSubstr(Record(timeslot, "")))) << missed;
        }
    }
}

TEST_P(Phase2, ACallThatBeginsInsideASuperframeIsHeardWhole) {
    receiver.SetIds(kIds);
    receiver.afterEachBlock = [&] { receiver->SelectTimeslot(1); };
    tx::SlotTraffic call = Call(kGroupCall, voice);
    // The first two bursts of the opening superframe are left empty, so the call has to be picked
    // up from the signalling in the rest of it.
    call[0][0] = call[0][1] = {};
    receiver.Hear({}, call);
    EXPECT_EQ(receiver.direct.voice, voice);
}

TEST_P(Phase2, VoiceSurvivesAnyBlockSizeLevelOffsetAndClockError) {
    const struct {
        size_t blockFrames;
        tx::Channel channel;
    } cases[] = {{7, {.level = 40, .offset = -25}},
                 {30000, {.level = 0.002, .offset = 0.001}},
                 {1024, {.noise = 0.01, .clockErrorPpm = 180}},
                 {4099, {.noise = 0.01, .clockErrorPpm = -180}}};
    // Long enough for the clock error to matter: five superframes are 10800 symbols, over which
    // 180 ppm adds up to about 1.9 symbols, so sampling instants set once at the start would end
    // on the wrong symbols.
    const Voice longVoice = tx::RandomVoice(5 * kFrames);
    for (const auto& [blockFrames, channel] : cases) {
        Receiver fresh(GetParam());
        fresh.SetIds(kIds);
        fresh.blockFrames = blockFrames;
        fresh.channel = channel;
        fresh.Hear(Call(kGroupCall, longVoice));
        EXPECT_TRUE(fresh.direct.voice == longVoice) << "blocks of " << blockFrames;
    }
}

TEST_P(Phase2, TheEyePatternShowsTheStartOfEachSlotsSacch) {
    receiver.SetIds(kIds);
    receiver.Hear({tx::VoiceSuperframe(kGroupCall)}, {tx::VoiceSuperframe(kOtherCall)});
    DiagBuffer both{};
    // The engine is handed the address of a pointer to the test's own buffer, and the results are
    // read from that buffer.
    DiagBuffer* lent = &both;
    receiver->GetDiagnostics(&lent);
    ASSERT_EQ(both.samplesPerSymbol, 16);
    // Two slots of 80 symbols at 16 samples each, the second slot from 1280 on. The two size
    // checks are assertions because the indexing below depends on them.
    ASSERT_EQ(both.valueCount, 2560);
    EXPECT_EQ(both.twoSlots, 1);

    const tx::Symbols sent =
        receiver.Weave({tx::VoiceSuperframe(kGroupCall)}, {tx::VoiceSuperframe(kOtherCall)});
    // Inbound, the frame's samples begin half a symbol early.
    const size_t centre = GetParam() == Direction::Inbound ? 8 : 0;
    for (const size_t slot : {0, 1}) {
        for (size_t i = 0; i < 80; ++i) {
            // BurstBit counts bits and a symbol carries two, hence the halving.
            const int8_t symbol = sent[tx::BurstBit(0, slot, kSacch) / 2 + 1 + i];
            if (std::abs(symbol) == 3) {
                // The product is positive only if the sample has the sign of its symbol; the inner
                // symbols, ±1, are passed over.
                EXPECT_GT(both.values[1280 * slot + 16 * i + centre] * static_cast<float>(symbol), 0) << i;
            }
        }
    }
}

// The two engines differ in direction and call, so state shared between them would show as wrong
// or missing records. Each is built and fed on its own thread.
TEST(Phase2Engines, TwoOnTwoThreadsDoNotDisturbEachOther) {
    const auto listen = [](Direction direction, const tx::Call& call, const std::string& fields) {
        Receiver receiver(direction);
        receiver.SetIds(kIds);
        const tx::SlotTraffic traffic(8, tx::SignallingSuperframe(tx::MacPtt(call)));
        receiver.Hear(traffic);
        EXPECT_EQ(receiver.Records(), std::vector(8, Record(1, fields)));
    };
    // The thread is joined when `other` is destroyed, so its checks are done before the test ends.
    std::jthread other(listen, Direction::Inbound, kGroupCall, ";TGID: 101;SID: 4501;ALGID: 128");
    listen(Direction::Outbound, kOtherCall, ";TGID: 202;SID: 77;ALGID: 128");
}

}  // namespace
