// The client against a manager that the test plays.
#include "codec/win32/CodecPipeClient.h"

#include <future>

#include "codec/PipeEnd.h"
#include "codec/PortChecks.h"
#include "codec/win32/NamedMutexLock.h"

namespace {

// The size includes the kind, so it must be at least 1; at() throws otherwise.
Bytes Message(uint8_t kind, size_t size, uint8_t fill) {
    Bytes message(size, fill);
    message.at(0) = kind;
    return message;
}

class CodecPipeClientTest : public testing::Test {
protected:
    bool ConnectAndAnswer(const std::vector<Bytes>& messages) {
        manager_ = PipeEnd::Listen();
        // Connect waits for the status, so the manager's part has to run on another thread. The
        // pipe is already listening by then, and the future waits for that thread before the
        // function returns.
        const auto answering = std::async(std::launch::async, [&] {
            manager_.AwaitClient();
            for (const Bytes& message : messages) {
                manager_.Write(message);
            }
        });
        return client_.Connect();
    }

    // On a loaded machine the status can miss the client's one second.
    bool Connect() {
        return WaitFor([&] { return ConnectAndAnswer({{0}}); });
    }

    PipeEnd manager_ = PipeEnd::Listen();
    CodecPipeClient client_{KVD_BIN_DIR "/nowhere"};
};

TEST_F(CodecPipeClientTest, LeavesUnlessTheStatusIsOneZeroByte) {
    // Three wrong values, a right one with a byte too many, and no status at all, where the client
    // has to give up by itself.
    const std::vector<Bytes> answers[] = {{{1}}, {{2}}, {{3}}, {{0, 0}}, {}};
    for (const auto& answer : answers) {
        EXPECT_FALSE(ConnectAndAnswer(answer));
        EXPECT_FALSE(client_.IsModeAcknowledged());
        EXPECT_TRUE(manager_.IsDropped());
    }
}

TEST_F(CodecPipeClientTest, GivesWayToAnotherClientThatIsConnecting) {
    const NamedMutexLock other("P25ManagerMutex", 0);
    ASSERT_TRUE(other.Obtained());
    // Connect runs on another thread because a Windows mutex can be taken again by the thread that
    // already owns it.
    EXPECT_FALSE(std::async(std::launch::async, [&] { return client_.Connect(); }).get());
    // The one instance of the pipe is still unused.
    EXPECT_TRUE(PipeEnd::Connect().Write({1}));
}

TEST_F(CodecPipeClientTest, KeepsMessagesApartAndIgnoresMisshapenOnes) {
    // The end of this one, read by itself, would pass for PCM.
    const Bytes overlong = Message(1, 642, 1);
    // PCM has 1 + 320 bytes and a serial number 1 + 8. The short PCM, the overlong message of 2 *
    // 321 bytes and the two of kind 2 with the wrong size must all be skipped, so that the only
    // PCM to arrive is filled with 2 and then with 5.
    const std::vector<Bytes> messages{{0},      Message(1, 321, 2), Message(3, 9, 'S'), Message(1, 320, 3),
                                      overlong, Message(2, 9, 'X'), Message(2, 321, 4), Message(1, 321, 5)};
    ASSERT_TRUE(WaitFor([&] { return ConnectAndAnswer(messages); }));

    EXPECT_EQ(NextPcm(client_).value().back(), 0x0202);
    EXPECT_EQ(NextPcm(client_).value().back(), 0x0505);
    EXPECT_EQ(client_.Serial(), "SSSSSSSS");

    ASSERT_TRUE(Connect());
    // A new connection must not show the serial number of the last one.
    EXPECT_EQ(client_.Serial(), std::string(8, '\0'));
}

TEST_F(CodecPipeClientTest, SendsAMessageForEachFrameAndMode) {
    // Voice queued before the connection is kept and sent once it stands, as two messages of a
    // kind byte and 9 bytes each.
    client_.QueueVoice(Bytes(18, 7));
    ASSERT_TRUE(Connect());
    EXPECT_EQ(manager_.Read(), Message(1, 10, 7));
    EXPECT_EQ(manager_.Read(), Message(1, 10, 7));

    client_.SendMode(VocoderMode::RateIndex);
    EXPECT_EQ(manager_.Read(), (Bytes{2, 1}));
    // Sending is not enough: the mode counts as acknowledged only after the manager's reply.
    EXPECT_FALSE(client_.IsModeAcknowledged());
    manager_.Write({2, 2});
    EXPECT_TRUE(WaitFor([&] { return client_.IsModeAcknowledged(); }));
}

TEST_F(CodecPipeClientTest, ClosesWithWritesPendingAndWhileThePipeBreaks) {
    for (int round = 0; round < 30; ++round) {
        ASSERT_TRUE(Connect());
        client_.QueueVoice(Bytes(9 * 1000));  // more than the pipe holds
        // One message has come through, so writing is under way when either end closes.
        ASSERT_FALSE(manager_.Read().empty());
        if (round % 3 == 0) {
            client_.Close();
            EXPECT_TRUE(manager_.IsDropped());
        } else {
            manager_.Close();
            // Gives Sleep(0) and Sleep(1) in turn, since the rounds with remainder 0 go the other
            // way.
            Sleep(round % 3 - 1);  // lets now the reader and now Close come first
            client_.Close();
        }
    }
}

}  // namespace
