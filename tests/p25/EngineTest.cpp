// The engine's interface: standards, events, the packet filter, its timers and its care of the codec.
#include <gmock/gmock.h>

#include <optional>
#include <thread>

#include "p25/CallRecord.h"
#include "p25/TestEngine.h"
#include "transmitter/Modulator.h"
#include "transmitter/Phase1.h"
#include "transmitter/Phase2.h"

namespace {

using testing::AllOf;
using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

// In decimal this is 659, the value that the expected records show after "Cc:".
constexpr uint32_t kNac = 0x293;

std::vector<float> Audio(const tx::Symbols& symbols) {
    return tx::Modulate(symbols, tx::Modulation::C4fm);
}

std::vector<float> DataPacket() {
    return Audio(tx::Packet(kNac, 1, std::vector<uint8_t>(8)));
}

// Six LDUs of frames that are far from silent.
std::vector<float> LoudCall(const tx::Call& call) {
    // The three fields fill the 88 bits that an IMBE frame carries before coding. 54 such frames
    // of 20 ms, nine to an LDU, make 1080 ms of voice, the figure that the tests below expect to
    // hear.
    tx::Bits bits = tx::Pack({{0x5FF, 12}, {0x555555555, 36}, {0x5555555555, 40}});
    return Audio(tx::VoiceCall(kNac, call, std::vector(54, tx::EncodeImbeFrame(bits))));
}

// Of a call and the quiet after it.
size_t AudibleMs(TestEngine& engine, const tx::Call& call) {
    // What earlier calls left is dropped first, so the caller can read this call's records from
    // the engine afterwards. The two seconds of silence let the speech still waiting come out and
    // the hang time run off.
    engine.played.clear();
    engine.events.clear();
    engine.Feed(LoudCall(call));
    engine.FeedSilence(2000);
    // At 48 kHz a millisecond is 48 frames, so 51840 frames other than zero count as 1080 ms. This
    // works because muted output is exactly 0, not merely quiet.
    return std::ranges::count_if(engine.played, [](float x) { return x != 0; }) / (engine.rateHz / 1000);
}

// Both bounds are included. The arithmetic is unsigned, so the tolerance must not exceed the
// expected value, or the lower bound wraps round to a huge number.
auto IsAbout(uint64_t expected, uint64_t tolerance) {
    return testing::AllOf(testing::Ge(expected - tolerance), testing::Le(expected + tolerance));
}

TEST(Engine, LeavesAloneABlockThatItCannotServe) {
    const std::vector<float> audio(480, 0.5f);
    const auto isLeftAlone = [&](ISgDecoder* decoder, AudioBuffer head, intptr_t context = 1) {
        // The block is built with a good head, which is then overwritten. The storage thus holds
        // 480 frames whatever the head under test claims.
        HostBlock block(48000, audio);
        *block.Get() = head;
        // A refusal has two halves: the return value says that no events wait, and the host's
        // sample keeps its 0.5.
        return !decoder->ProcessAudio(block.Get(), context) && block.Samples()[0] == 0.5f;
    };
    const AudioBuffer good{48000, 32, 2, 480};
    // There is no delete here: the driver below adds a reference and gives it back in its
    // destructor. The decoder is made apart from the driver because the driver's constructor
    // already adds a standard, and the next check needs an engine without one.
    auto* const decoder = new SgDecoder(std::make_unique<FakeCodecPort>(), std::make_unique<FakeCodecPort>());
    EXPECT_TRUE(isLeftAlone(decoder, good)) << "before the first standard";

    const DecoderDriver driver(decoder);
    EXPECT_FALSE(decoder->ProcessAudio(nullptr, 1));
    EXPECT_TRUE(isLeftAlone(decoder, good, 0));
    EXPECT_TRUE(isLeftAlone(decoder, {48000, 16, 2, 480}));
    EXPECT_TRUE(isLeftAlone(decoder, {48000, 32, 1, 480}));
    for (const uint32_t rateHz : {0u, 999u, 48001u, 96000000u, 0xFFFFFFFFu}) {
        EXPECT_TRUE(isLeftAlone(decoder, {rateHz, 32, 2, 480})) << rateHz;
    }
    EXPECT_TRUE(isLeftAlone(decoder, {48000, 32, 2, 0}));
    // The head that was refused before the first standard is served now, which shows that the
    // refusals in between came from the changed argument and not from the engine's state.
    EXPECT_FALSE(isLeftAlone(decoder, good));
}

TEST(Engine, StandardsComeAndGoWhileAudioFlows) {
    TestEngine engine;
    // The driver has already added P25. The second addition must neither double the records, hence
    // one record below, nor need a second removal, hence none after the single RemoveStandard.
    engine->AddStandard(Standard::P25);
    engine.Feed(DataPacket());
    EXPECT_THAT(engine.Records(), SizeIs(1));

    engine.Feed(LoudCall({}));
    // The call's own records are cleared before the removal, so a record found afterwards could
    // come only from a decoder that was still at work.
    engine.events.clear();
    engine->RemoveStandard(Standard::P25);
    engine.Feed(DataPacket());
    engine.FeedSilence(2000);
    EXPECT_THAT(engine.Records(), IsEmpty());

    engine->AddStandard(Standard::P25);
    engine.Feed(DataPacket());
    EXPECT_THAT(engine.Records(), SizeIs(1));
}

TEST(Engine, AFrameRaisesItsEventsInOrder) {
    TestEngine engine;
    engine.Feed(DataPacket());
    ASSERT_THAT(engine.events, SizeIs(4));
    EXPECT_EQ(engine.events[0].code, EventCode::FrameDecoded);
    EXPECT_EQ(engine.events[1].code, EventCode::RecordAllowed);
    EXPECT_THAT(engine.events[1].text, testing::EndsWith(";APCO;D;Type: FDMA;Cc: 659"));
    EXPECT_EQ(engine.events[2].code, EventCode::Quality);
    // The text of a quality event is a plain number, accepted here from 70 to 100.
    EXPECT_THAT(std::stoi(engine.events[2].text), IsAbout(85, 15));
    EXPECT_EQ(engine.events[3].code, EventCode::FrameDecoded);

    using namespace std::chrono;
    // The day comes first, nothing is padded with zeros, and the seconds are cut rather than
    // rounded: 9999 ms gives 9, not 10.
    EXPECT_EQ(FormatRecordTime(sys_days(2024y / 3 / 5) + 7h + 4min + 9999ms), "5/3/2024,7:4:9;");
}

TEST(EventQueue, HoldsAHundredAndLeavesTheTextAloneWhenAnEventHasNone) {
    EventQueue queue;
    // This pushes 101 events with the texts "1000" down to "900". The last finds the queue full
    // and is dropped, while the oldest stays, as the first Pop shows.
    for (int i = 0; i <= 100; ++i) {
        queue.Push(EventCode::Quality, std::to_string(1000 - i));
    }
    EventRecord record{};
    ASSERT_TRUE(queue.Pop(record));
    EXPECT_STREQ(record.text, "1000");
    // The Pop above made room for one. The queue now holds "999" to "901", which are 99 events,
    // and this one, so 100 are left to take.
    queue.Push(EventCode::NoSignal);
    int left = 0;
    while (queue.Pop(record)) {
        ++left;
    }
    EXPECT_EQ(left, 100);
    EXPECT_EQ(record.code, EventCode::NoSignal);
    // NoSignal has no text, so the record still holds that of the event before it. Its length of
    // 3, after a first text of four characters, shows that a shorter text is ended properly.
    EXPECT_STREQ(record.text, "901");
    EXPECT_EQ(record.length, 3);
}

TEST(Engine, DeniedAndEncryptedCallsAreReportedButNotHeard) {
    TestEngine engine;
    engine->SetFilterRules({"APCO;TGID: 7;Deny"});
    // The low byte of 0x100 is zero, and the filter must stay off: not every value other than zero
    // turns it on.
    engine->SetFilterEnabled(0x100);
    EXPECT_THAT(AudibleMs(engine, {.talkgroup = 7}), IsAbout(1080, 25)) << "the filter is off";
    EXPECT_THAT(engine.Records(EventCode::RecordDenied), IsEmpty());

    engine->SetFilterEnabled(1);
    EXPECT_EQ(AudibleMs(engine, {.talkgroup = 7}), 0u);
    // One record for each of the six LDUs. The header's record names no talkgroup, so the deny
    // rule does not match it and it is not among these.
    EXPECT_THAT(engine.Records(EventCode::RecordDenied),
                testing::AllOf(SizeIs(6), Each(HasSubstr("TGID: 7;"))));
    EXPECT_THAT(AudibleMs(engine, {.talkgroup = 8}), IsAbout(1080, 25));
    // The rule does not touch talkgroup 8, as the line above shows, so the silence here comes from
    // the algorithm alone.
    EXPECT_EQ(AudibleMs(engine, {.talkgroup = 8, .algorithm = 0x84}), 0u);

    // The header names no talkgroup, so an allow list opens the call only after its first LDU.
    engine->SetFilterRules({"APCO;TGID: 7;Allow"});
    // The first LDU's nine frames of 20 ms are lost: 1080 less 180 leaves 900.
    EXPECT_THAT(AudibleMs(engine, {.talkgroup = 7}), IsAbout(900, 25));
    EXPECT_EQ(AudibleMs(engine, {.talkgroup = 8}), 0u);
}

TEST(Engine, AFirstBlockThatHoldsAWholeCallLosesNoVoice) {
    TestEngine engine;
    // At 48 kHz this is 1250 ms, longer than the 1080 ms of voice, so the voice frames reach the
    // engine far faster than they can be played and have to be kept.
    engine.blockFrames = 60000;
    EXPECT_THAT(AudibleMs(engine, {}), IsAbout(1080, 25));
}

TEST(Engine, TheBitErrorRateIsReportedInThousandths) {
    tx::ImbeFrame frame = tx::SilentImbeFrame();
    // Two wrong bits among the 144 of a coded frame are 1.39 percent, or about 14 in a thousand.
    // The rate is a running figure, so 180 frames are sent and the last record is read.
    frame[0] ^= 1;
    frame[1] ^= 1;
    TestEngine engine;
    engine.Feed(Audio(tx::VoiceCall(kNac, {}, std::vector(180, frame))));
    EXPECT_THAT(engine.Records().back(), testing::EndsWith(";BER: 14"));
}

TEST(Engine, ANewCurrentDecoderDropsTheSpeechOfTheOld) {
    TestEngine engine;
    engine->OpenCodec(false);
    engine.blockFrames = 4800;
    PcmBuffer pcm;
    pcm.fill(1000);
    // This speech is delivered before any audio is fed, so it already waits when the packet makes
    // a decoder current. Any of it that was kept would show in played as a value other than 0.
    for (int i = 0; i < 20; ++i) {
        engine.direct.DeliverPcm(pcm);
    }
    engine.Feed(DataPacket());
    EXPECT_THAT(engine.played, Each(0));
}

TEST(Engine, TheHangTimeKeepsTheCallAndSilencesTheHostThenIdleIsReported) {
    // An LDU of an encrypted call whose last symbol is decoded in the block that ends at 200 ms.
    std::vector<float> audio = Audio(tx::Ldu2(kNac, {.algorithm = 0x84}));
    audio.insert(audio.begin(), 200, 0.0f);
    // The rest, up to 3100 ms, is a steady 0.125. It carries no signal, yet it can be told from
    // the zeros of a silenced host.
    audio.resize(size_t{48} * 3100, 0.125f);
    // Blocks of 10 ms and of a third of a millisecond must give the same hang time, so it has to
    // be measured in frames and not in blocks.
    for (const size_t blockFrames : {480, 16}) {
        TestEngine engine;
        engine.blockFrames = blockFrames;
        engine->AddStandard(Standard::FmPassThrough);
        engine.Feed(audio);
        // An event's time is the end of the block that raised it, here 200 ms for blocks of 480
        // frames.
        const uint64_t heardMs = engine.TimesMs(EventCode::RecordAllowed).at(0);
        const auto playedAt = [&](uint64_t ms) { return engine.played[ms * 48]; };
        // No frame has been decoded yet at 100 ms, so the pass-through standard still leaves the
        // host's audio as it was.
        EXPECT_EQ(playedAt(100), audio[4800]);
        EXPECT_EQ(playedAt(heardMs + 998), 0);
        EXPECT_EQ(playedAt(heardMs + 1001), 0.125f);
        if (blockFrames == 480) {
            // The first report comes 1020 ms after the record and the others 920 ms apart. The
            // audio ends at 3100 ms, which leaves room for the third at 3060 but not for a fourth
            // at 3980.
            EXPECT_THAT(engine.TimesMs(EventCode::NoSignal),
                        ElementsAre(heardMs + 1020, heardMs + 1940, heardMs + 2860));
        }

        engine.Feed(DataPacket());
        EXPECT_EQ(engine.Records().back(), "APCO;D;Type: FDMA;Cc: 659") << "the algorithm is forgotten";
        // Without pass-through, audio that is not decoded is silenced instead of being left to the
        // host.
        engine->RemoveStandard(Standard::FmPassThrough);
        engine.Feed(std::vector(480, 0.125f));
        EXPECT_EQ(engine.played.back(), 0);
    }
}

TEST(Engine, IdleIsNotReportedWhileEventsWait) {
    TestEngine engine;
    for (int second = 0; second < 5; ++second) {
        // The engine is called directly because the driver's Feed would drain the queue after a
        // block. The first second raises nothing; the second raises an event, which then waits
        // through the remaining blocks and holds back further reports.
        HostBlock block(48000, std::vector<float>(48000));
        EXPECT_EQ(engine->ProcessAudio(block.Get(), 1), second > 0);
    }
    engine.FeedSilence(10);
    EXPECT_THAT(engine.events, SizeIs(1));
}

TEST(Engine, OpensTheDirectModuleFirstUnlessToldNotTo) {
    TestEngine engine;
    const auto serial = [&] {
        // The extra character is a guard: the engine must write exactly kCodecSerialLength
        // characters and no terminator, so the '#' survives.
        std::string text(kCodecSerialLength + 1, '#');
        char* out = text.data();
        engine->GetCodecSerial(&out);
        return text;
    };
    engine.direct.SetSerial("DIRECT01");
    engine.manager.SetSerial("SHORT");
    EXPECT_FALSE(engine->IsCodecReady());
    engine->OpenCodec(false);
    EXPECT_TRUE(engine->IsCodecReady());
    EXPECT_EQ(serial(), "DIRECT01#");

    engine.manager.present = false;
    // With true the engine must not fall back to the direct module, though that is present. After
    // the failed open the serial is filled with zero bytes, so the old one does not linger.
    engine->OpenCodec(true);
    EXPECT_FALSE(engine->IsCodecReady());
    EXPECT_EQ(serial(), std::string(8, '\0') + '#');

    engine.manager.present = true;
    // A reopen keeps the last choice: the manager is opened and the direct module's count stays at
    // 1. It works in the background, hence the wait, whereas OpenCodec has finished when it
    // returns.
    engine->ReopenCodec();
    EXPECT_TRUE(WaitFor([&] { return engine->IsCodecReady(); }));
    EXPECT_EQ(engine.direct.openings, 1);
}

// The window answers the codec's silence with a reopen, which can take seconds; the audio goes on meanwhile,
// and the window is not held either.
TEST(Engine, NeitherTheAudioNorTheWindowWaitsForACodecOpen) {
    // Declared before the engine so that it is destroyed after it: a port holds a pointer to the
    // gate.
    OpenGate gate;
    TestEngine engine;
    engine->OpenCodec(false);
    engine.direct.present = false;
    engine.manager.gate = &gate;
    gate.Hold();
    {
        std::atomic<bool> reopened = false;
        const std::jthread window([&] {
            engine->ReopenCodec();
            reopened = true;
        });
        ASSERT_TRUE(WaitFor([&] { return gate.Waiting() == 1; }));
        engine.FeedSilence(10000);
        EXPECT_TRUE(WaitFor([&] { return reopened.load(); }));
        // The open is still held after ten seconds of audio and after ReopenCodec has returned, so
        // neither can have waited for it.
        EXPECT_EQ(gate.Waiting(), 1) << "the audio and the window waited for the open";
        EXPECT_FALSE(engine->IsCodecReady());
        gate.LetGo();
    }
    EXPECT_TRUE(WaitFor([&] { return engine->IsCodecReady(); }));
    EXPECT_EQ(engine.manager.openings, 1);
}

// The last release may come while an open is under way: the engine waits for it to end before it goes.
TEST(Engine, IsReleasedWhileItOpensTheCodec) {
    OpenGate gate;
    // This lives outside the engine's scope on purpose. A thread inside it would be joined before
    // the engine's destructor ran, and the open would no longer be under way.
    std::optional<std::jthread> letGo;
    {
        TestEngine engine;
        engine->OpenCodec(false);
        engine.direct.gate = &gate;
        gate.Hold();
        engine->ReopenCodec();
        ASSERT_TRUE(WaitFor([&] { return gate.Waiting() == 1; }));
        letGo.emplace([&] { gate.LetGo(); });
    }
    EXPECT_EQ(gate.Waiting(), 0);
}

// Two reopens in a row: the second waits for the first, then closes and opens the ports again. The codec is
// ready only once that last open has succeeded; until then the engine keeps off the link, whose active port
// the open switches. A port's buffer given back to the other would stay there for good.
TEST(Engine, AnOpenThatANewerRequestReplacesLeavesTheCodecUnready) {
    // The pools differ in size, and both are counted at the end: a buffer returned to the wrong
    // port would leave its own pool short.
    constexpr size_t kDirectPool = 10;
    constexpr size_t kManagerPool = 24;
    constexpr size_t kBacklogFrames = 1000;  // far more than the engine takes before the open has ended
    OpenGate first;
    OpenGate second;
    TestEngine engine(48000, kDirectPool, kManagerPool);
    engine.direct.present = false;
    engine->OpenCodec(false);
    engine.manager.gate = &first;
    first.Hold();
    engine->ReopenCodec();
    // The direct module is absent, so the first reopen has moved on to the manager and is held
    // there. Only then is the direct module brought back for the second.
    ASSERT_TRUE(WaitFor([&] { return first.Waiting() == 1; }));

    engine.direct.present = true;
    engine.direct.gate = &second;
    second.Hold();
    engine->ReopenCodec();
    first.LetGo();
    ASSERT_TRUE(WaitFor([&] { return second.Waiting() == 1; }));
    EXPECT_FALSE(engine->IsCodecReady()) << "the replaced open's success was taken for the last";

    // The manager speaks on, and the second open is let go while the engine takes its speech, if it does.
    engine.manager.speech.fill(1000);
    engine.manager.backlogFrames = kBacklogFrames;
    engine.manager.Wake();
    engine.manager.woken = [&] { second.LetGo(); };
    engine.FeedSilence(10);
    // Repeated because woken may never have been called, which is the case if the engine took no
    // speech. The second open would then be held for good.
    second.LetGo();
    EXPECT_TRUE(WaitFor([&] { return engine->IsCodecReady(); }));

    engine.manager.backlogFrames = 0;
    // Buffers that are filled but not yet taken go back to their pools first, or the counts below
    // would miss them.
    for (FakeCodecPort* port : {&engine.direct, &engine.manager}) {
        port->DiscardPcm();
    }
    EXPECT_EQ(engine.direct.FreePcmBuffers(), kDirectPool);
    EXPECT_EQ(engine.manager.FreePcmBuffers(), kManagerPool);
}

TEST(Engine, KeepsTheCodecAliveAndReportsItsSilence) {
    TestEngine engine(8000);
    engine->RemoveStandard(Standard::P25);
    engine->OpenCodec(false);
    engine.FeedSilence(10040);
    // One request about every two seconds, with no standard active: the codec is kept alive even
    // when nothing is decoded.
    EXPECT_EQ(engine.direct.modeRequests, 5);
    engine.FeedSilence(10);

    engine.direct.present = false;
    engine.FeedSilence(9000);
    EXPECT_EQ(engine.direct.modeRequests, 8);
    // The codec vanished at 10050 ms and is reported once, eight seconds later, after three more
    // requests. Times count from the first frame fed, which clearing the events does not change.
    EXPECT_THAT(engine.TimesMs(EventCode::CodecSilent), ElementsAre(10050 + 8000));

    engine.events.clear();
    engine.manager.present = false;
    engine->OpenCodec(true);
    engine.FeedSilence(5000);
    EXPECT_THAT(engine.TimesMs(EventCode::CodecSilent), ElementsAre(19050 + 4000));
}

// Another decoder is heard only once the current one's call has been over for a second.
constexpr double kPastHangTimeS = 1.5;

// Both phases in turn, with voice for the software vocoder and for the codec hardware.
std::vector<float> MixedTraffic(const tx::NetIds& ids) {
    std::vector<float> audio = LoudCall({.talkgroup = 7});
    for (const tx::Direction direction : {tx::Direction::Outbound, tx::Direction::Inbound}) {
        tx::SlotTraffic first = tx::NetworkStatusTraffic(ids);
        // These 36 voice frames, sent once in each direction, are the 72 that the thread test
        // finds at the direct module.
        tx::Append(first, tx::CallTraffic({.talkgroup = 8}, ids.colorCode, tx::RandomVoice(36)));
        const tx::SlotTraffic second = tx::CallTraffic({.talkgroup = 9}, ids.colorCode);
        tx::Append(audio, tx::Quiet(kPastHangTimeS));
        tx::Append(audio,
                   tx::Modulate(tx::Superframes(direction, ids, first, second), tx::ModulationOf(direction)));
    }
    tx::Append(audio, tx::Quiet(kPastHangTimeS));
    tx::Append(audio, DataPacket());
    return audio;
}

// Audio comes on one thread while the window and the network link change settings and read on two others.
// Run under the thread sanitizer, this shows the data races; here, that the engine ends in the state it was
// last told.
TEST(Engine, TakesSettingsFromTwoThreadsWhileItDecodes) {
    constexpr tx::NetIds kIds{0xBEE07, 0x1A2, kNac};
    const std::vector<float> traffic = MixedTraffic(kIds);
    TestEngine engine;
    engine->OpenCodec(false);
    {
        // The end of this scope asks both threads to stop and joins them, so the settings made
        // after it are the last.
        const std::jthread window([&](const std::stop_token& stop) {
            for (int32_t turn = 0; !stop.stop_requested(); ++turn) {
                const int32_t odd = turn & 1;
                engine->SetFilterRules({"APCO;TGID: " + std::to_string(turn) + ";Deny", "APCO;Allow"});
                engine->SetFilterEnabled(odd);
                engine->SetAgc(odd);
                engine->SetNetIds(kIds.wacn, kIds.systemId, kIds.colorCode, odd != 0);
                engine->SelectTimeslot(odd);
                std::this_thread::yield();  // the lock is not fair, and audio must still flow
            }
        });
        const std::jthread link([&](const std::stop_token& stop) {
            EventRecord event{};
            DiagBuffer diagnostics;
            std::string serial(kCodecSerialLength, '\0');
            for (int32_t turn = 0; !stop.stop_requested(); ++turn) {
                const Standard standard = turn % 3 == 0 ? Standard::P25 : Standard::FmPassThrough;
                engine->RemoveStandard(standard);
                // Each removal is followed by an addition before the stop is looked at, so P25 is
                // active whenever this thread ends.
                engine->AddStandard(standard);
                for (EventRecord* lent = &event; engine->GetEvent(&lent);) {
                }
                DiagBuffer* lentBuffer = &diagnostics;
                engine->GetDiagnostics(&lentBuffer);
                char* out = serial.data();
                engine->GetCodecSerial(&out);
                if (turn % 4 == 0) {
                    engine->OpenCodec(turn % 8 == 0);
                } else if (!engine->IsCodecReady()) {
                    engine->ReopenCodec();
                }
                std::this_thread::yield();
            }
        });
        engine.Feed(traffic);
    }

    engine->SetFilterRules({"APCO;TGID: 7;Deny"});
    engine->SetFilterEnabled(1);
    engine->SetNetIds(kIds.wacn, kIds.systemId, kIds.colorCode, false);
    // The argument counts from 0 and the records from 1: this selects the slot reported as "Time
    // slot: 1".
    engine->SelectTimeslot(0);
    engine->OpenCodec(false);
    engine.events.clear();
    engine.direct.voice.clear();
    engine.Feed(traffic);
    EXPECT_THAT(engine.Records(EventCode::RecordDenied), AllOf(SizeIs(6), Each(HasSubstr("TGID: 7;"))));
    EXPECT_THAT(engine.Records(), Contains(HasSubstr("Type: TDMA;Time slot: 1;TGID: 8;")));
    EXPECT_THAT(engine.direct.voice, SizeIs(72)) << "both directions' voice of slot 1";
}

}  // namespace
