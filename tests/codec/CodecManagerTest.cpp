// The manager on a thread of the test, where its boards can be watched and broken.
#include "codec/manager/CodecManager.h"

#include <gmock/gmock.h>

#include <future>

#include "board/SimulatedBoard.h"
#include "codec/PipeEnd.h"
#include "codec/PortChecks.h"
#include "codec/win32/CodecPipeClient.h"

namespace {

using testing::ElementsAre;

// Neither idleness nor a silent client can end anything within a test, so the manager runs until
// its boards are gone.
constexpr ManagerTimings kNeverIdle{.idleWaitMs = 20, .idleWaits = INT_MAX, .clientSilenceMs = INFINITE};
const Bytes kAccepted{0};
const Bytes kNoFreeChannel{1};

Bytes VoiceMessage(int number) {
    const auto message = MakePipeMessage(PipeMessageKind::Audio, NumberedFrame(number));
    return {message.begin(), message.end()};
}

// The samples go low byte first, the reverse of the vocoder's order, so a match also shows that
// the manager has swapped them. The message has 1 + 2 * 160 = 321 bytes.
Bytes PcmMessage(const VoiceFrame& frame) {
    Bytes message{1};
    for (const int16_t sample : TraceOf(frame)) {
        message.push_back(LOBYTE(sample));
        message.push_back(HIBYTE(sample));
    }
    return message;
}

PipeEnd AcceptedClient() {
    PipeEnd client = PipeEnd::Connect();
    EXPECT_EQ(client.Read(), kAccepted);
    return client;
}

// Frames with different bytes have different traces, so another frame's speech does not pass for
// this one's.
bool IsServed(PipeEnd& client, int number) {
    return client.Write(VoiceMessage(number)) && client.Read() == PcmMessage(NumberedFrame(number));
}

class CodecManagerTest : public testing::Test {
protected:
    void Start(std::initializer_list<SimulatedBoard*> boards, ManagerTimings timings = kNeverIdle,
               std::string_view image = SimulatedBoard::kImage) {
        BoardDevices devices;
        for (SimulatedBoard* board : boards) {
            devices.push_back(board->Open());
        }
        // The task gets a view and not a copy, so the image must outlive the manager.
        const std::span bytes(reinterpret_cast<const uint8_t*>(image.data()), image.size());
        manager_ = std::async(std::launch::async, [=, owned = std::move(devices)]() mutable {
            CodecManager(std::move(owned), bytes, timings).Run();
        });
    }

    bool Ends() { return manager_.wait_for(kPatience) == std::future_status::ready; }

    // Unplugging is what ends a manager that is never idle. Boards that a test did not start are
    // unplugged and checked as well, and no test may leave a packet that a vocoder has refused.
    void TearDown() override {
        for (SimulatedBoard* board : {&twoChannels_, &oneChannel_}) {
            board->Unplug();
        }
        EXPECT_TRUE(Ends()) << "with no board left";
        for (SimulatedBoard* board : {&twoChannels_, &oneChannel_}) {
            EXPECT_FALSE(board->GetReport().isOpen);
            EXPECT_EQ(board->GetReport().faults, 0);
        }
    }

    // Each set bit is a channel: 0x0005 has channels 0 and 2, and 0x8000 has channel 15.
    SimulatedBoard twoChannels_{0x0005, "BOARD001"};
    SimulatedBoard oneChannel_{0x8000, "BOARD002"};
    // Declared after the boards and so destroyed before them. A future from std::async waits for
    // its task when it is destroyed, which keeps the boards alive until the manager has returned.
    std::future<void> manager_;
};

TEST_F(CodecManagerTest, LendsChannelsInOrderAndTakesThemBack) {
    Start({&twoChannels_, &oneChannel_});
    PipeEnd clients[] = {AcceptedClient(), AcceptedClient(), AcceptedClient()};
    EXPECT_THAT(twoChannels_.GetReport().wokenChannels, ElementsAre(0, 2));
    EXPECT_THAT(oneChannel_.GetReport().wokenChannels, ElementsAre(15));

    PipeEnd oneTooMany = PipeEnd::Connect();
    EXPECT_EQ(oneTooMany.Read(), kNoFreeChannel);
    EXPECT_TRUE(oneTooMany.IsDropped());

    // The new client must get the channel that was given back, as the other two are still lent.
    // The list of woken channels stays the same, so the channel is not woken a second time.
    clients[1].Close();
    clients[1] = AcceptedClient();
    EXPECT_THAT(twoChannels_.GetReport().wokenChannels, ElementsAre(0, 2));
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(IsServed(clients[i], i));
    }
}

TEST_F(CodecManagerTest, CarriesTwoRealClientsAtOnce) {
    Start({&twoChannels_});
    CodecPipeClient first("");
    CodecPipeClient second("");
    ASSERT_TRUE(WaitFor([&] { return first.Connect(); }));
    ASSERT_TRUE(WaitFor([&] { return second.Connect(); }));

    // The second client runs on its own thread so that both have voice under way at the same time.
    auto other = std::async(std::launch::async, [&] { return CarriesVoice(second, 1000, 10); });
    EXPECT_TRUE(CarriesVoice(first, 0, 10));
    EXPECT_TRUE(other.get());

    EXPECT_TRUE(AnswersMode(first));
    EXPECT_TRUE(WaitFor([&] { return first.Serial() == "BOARD001"; }));
}

TEST_F(CodecManagerTest, CutsVoiceIntoFramesAndAnswersModes) {
    Start({&oneChannel_});
    PipeEnd client = AcceptedClient();
    // The first two messages, a mode without its value and an unknown kind, must get no answer and
    // must not disturb what follows.
    client.Write({2});
    client.Write({9, 9, 9});
    // After the kind come 19 bytes: a frame of 1s, a frame of 2s and a single 3. The manager keeps
    // the 3 across the mode request, and the eight 4s of the last message complete its frame.
    client.Write({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 3});
    client.Write({2, 2});
    client.Write({1, 4, 4, 4, 4, 4, 4, 4, 4});

    EXPECT_EQ(client.Read(), PcmMessage({1, 1, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(client.Read(), PcmMessage({2, 2, 2, 2, 2, 2, 2, 2, 2}));
    EXPECT_THAT(client.Read(), ElementsAre(2, 2));
    EXPECT_THAT(client.Read(), ElementsAre(3, 'B', 'O', 'A', 'R', 'D', '0', '0', '2'));
    EXPECT_EQ(client.Read(), PcmMessage({3, 4, 4, 4, 4, 4, 4, 4, 4}));
}

TEST_F(CodecManagerTest, AClientInheritsNothingFromTheOneBefore) {
    Start({&oneChannel_});
    PipeEnd client = AcceptedClient();
    // One whole frame and two bytes of the next. If those two were kept, they would shift the
    // frames of the client that follows.
    client.Write({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2});
    client.Read();
    client.Close();

    client = AcceptedClient();
    // A well-formed speech packet: the length 0x0142 is 322, for two field bytes and 160 samples,
    // and with the 4-byte header that makes 326. It arrives before the new client has sent any
    // voice, so the first thing this client reads must be its mode answer.
    Bytes lateSpeech{0x61, 0x01, 0x42, 2, 0x00, 0xA0};
    lateSpeech.resize(326);
    oneChannel_.Inject(15, lateSpeech);
    oneChannel_.Inject(3, lateSpeech);  // which the board does not have
    client.Write({2, 1});
    EXPECT_THAT(client.Read(), ElementsAre(2, 1));
    // Takes the serial number, which follows the mode answer.
    client.Read();
    EXPECT_TRUE(IsServed(client, 5));
}

TEST_F(CodecManagerTest, ClientsMayLeaveWhileTheyAreBeingAnswered) {
    Start({&twoChannels_});
    PipeEnd staying = AcceptedClient();
    for (int round = 0; round < 20; ++round) {
        PipeEnd leaving = AcceptedClient();
        leaving.Write(Bytes(1 + 9 * 100, 1));  // its answers are more than the pipe holds
        // One answer has arrived, so the client leaves while the manager is still busy with the
        // other 99.
        leaving.Read();
        leaving.Close();
        ASSERT_TRUE(IsServed(staying, round));
    }
}

TEST_F(CodecManagerTest, AFailingBoardTakesOnlyItsOwnClientsWithIt) {
    Start({&twoChannels_, &oneChannel_});
    // Channels are lent in the order of the boards, so these two get the first board and the next
    // client gets the other.
    PipeEnd doomed[] = {AcceptedClient(), AcceptedClient()};
    PipeEnd spared = AcceptedClient();

    twoChannels_.StallWrites();
    for (PipeEnd& client : doomed) {
        client.Write(Bytes(1 + 9 * 10, 1));
    }
    // Waits until two writes hang, so that the board is lost with work pending and not between two
    // packets.
    ASSERT_TRUE(WaitFor([&] { return twoChannels_.GetReport().stalledWrites == 2; }));
    twoChannels_.Unplug();

    for (PipeEnd& client : doomed) {
        EXPECT_TRUE(client.IsDropped());
    }
    // The failed board's channels are no longer on offer, and the only other one is still lent.
    EXPECT_EQ(PipeEnd::Connect().Read(), kNoFreeChannel);
    EXPECT_FALSE(twoChannels_.GetReport().isOpen);
    EXPECT_TRUE(IsServed(spared, 1));
}

TEST_F(CodecManagerTest, DropsASilentClientThenEndsAndStopsTheBoard) {
    // The client is dropped for its silence after 50 ms, well before an idle wait of 200 ms is
    // over. Here the manager has to end by itself, while the board is still plugged in.
    Start({&oneChannel_}, {.idleWaitMs = 200, .clientSilenceMs = 50});
    EXPECT_TRUE(AcceptedClient().IsDropped());
    EXPECT_TRUE(Ends());
    EXPECT_FALSE(oneChannel_.GetReport().isRunning);
}

TEST_F(CodecManagerTest, ABoardWithoutItsImageIsClosedAndOffersNothing) {
    // The manager must outlast the loss of its only board long enough to refuse a client, which is
    // why the idle wait is longer here.
    Start({&oneChannel_}, {.idleWaitMs = 200}, "");
    EXPECT_EQ(PipeEnd::Connect().Read(), kNoFreeChannel);
    EXPECT_FALSE(oneChannel_.GetReport().isOpen);
}

}  // namespace
