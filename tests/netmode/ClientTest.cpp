/*
 * Runs a real FNxoClient against a bare socket on the loopback address and checks both sides of
 * it: the bytes the server gets and the lines and messages the Witness notes. Dial takes a test up
 * to the client's greeting, Connect goes on through the server's reply, and ExpectEnd waits for
 * the disconnection. The client works in the background, so tests wait for a logged line, a
 * message or bytes before they judge. LinesUntil also uses up what it returns, so the waits must
 * follow the order of events.
 */
#include <gtest/gtest.h>

#include <functional>

#include "foundation/TmyTime.h"
#include "netmode/FNxoClient.h"
#include "netmode/Loopback.h"
#include "netmode/WireBytes.h"
#include "support/WaitFor.h"

namespace {

// The order of the members matters: the address needs the listener's port, and the client is
// destroyed before the witness it reports to. The client is optional so that a test can destroy it
// early.
class Client : public testing::Test {
protected:
    Client() { client_->LinkDialog(&witness_); }

    // Leaves the client waiting for the reply to its hello.
    RawSocket Dial() {
        client_->Start("localhost", listener_.Port());
        RawSocket server = listener_.Accept();
        EXPECT_EQ(server.Read(kHelloFrame.size()), kHelloFrame);
        return server;
    }

    RawSocket Connect(const NxoBytes& reply = kMasterFrame) {
        RawSocket server = Dial();
        server.Write(reply);
        // Exactly these lines may be logged, so leftovers from an earlier connection would fail
        // here.
        EXPECT_EQ(witness_.LinesUntil("[connected]"),
                  (Lines{"Connecting to " + address_ + "...", "Connected to " + address_, "[connected]"}));
        return server;
    }

    void ExpectEnd(const std::string& line = "Client disconnected") {
        const Lines lines = witness_.LinesUntil("[disconnected]");
        // The line before "[disconnected]" is read below, so there must be two.
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[lines.size() - 2], line);
        EXPECT_EQ(client_->GetState(), FNxoClient::State::Idle);
    }

    RawSocket listener_ = RawSocket::Listen();
    const std::string address_ = "127.0.0.1:" + std::to_string(listener_.Port());
    Witness witness_;
    std::optional<FNxoClient> client_{witness_};
};

TEST_F(Client, GreetsTalksAndSaysEnd) {
    // Sent while idle, this must vanish; otherwise it would turn up in one of the exact reads
    // below.
    client_->Send(kSecondSlotFrame, false);
    const RawSocket server = Connect(kAgcOnFrame + kMasterFrame);
    EXPECT_EQ(client_->GetState(), FNxoClient::State::Connected);
    // A second start is ignored while connected.
    client_->Start("localhost", 1);

    server.Write(kCodecReadyFrame);
    EXPECT_EQ(witness_.Messages(1).at(0), Hex("0301")) << "what came before the reply is ignored";
    client_->Send(kAgcOnFrame, true);
    EXPECT_EQ(server.Read(7), kAgcOnFrame);
    EXPECT_TRUE(WaitFor([&] { return client_->GetStats().bytesSent == 7; }));
    // A frame is its payload and 5 bytes more: 7 for the AGC, 11 for "Master" and 7 for the codec
    // state. The frame that was ignored still counts, whereas the hello is not in bytesSent.
    EXPECT_EQ(client_->GetStats().bytesReceived, 7u + 11 + 7);
    EXPECT_NEAR(client_->GetStats().startSeconds, TmyTime().SecondsSince2000(), 120);

    client_->Stop();
    client_->Stop();
    client_->Send(kAgcOnFrame, true);
    // Two stops make one end frame, and what is sent after them is lost.
    EXPECT_EQ(server.ReadToEnd(), kEndFrame);
    ExpectEnd();
}

TEST_F(Client, WithoutFullControlSendsOnlyTheSlot) {
    // Any reply but "Master" withholds full control. Messages sent with `true` are then dropped,
    // as are filter rules, so the slot is the first thing to arrive.
    const RawSocket server = Connect(NxoBuildFrame(NxoFrameType::Hello, Text("Masters")));
    client_->Send(kAgcOnFrame, true);
    client_->SendFilterRules({}, true);
    client_->Send(kSecondSlotFrame, false);
    EXPECT_EQ(server.Read(7), kSecondSlotFrame);
}

TEST_F(Client, SaysSoWhenTheFilterCannotBeSent) {
    const Lines notSent{"Packet filter not sent: rules too long or invalid"};
    witness_.settings.filter.rules = {"APCO;TGID: 1;Allow", std::string(256, 'a')};
    client_->Start("127.0.0.1", listener_.Port());
    EXPECT_EQ(witness_.LinesUntil("Packet filter"), notSent);
    const RawSocket server = listener_.Accept();
    // The hello goes out without its filter: 22 of the 24 payload bytes, in a frame of 27 with a
    // CRC of its own.
    EXPECT_EQ(server.Read(27), NxoBuildFrame(NxoFrameType::Hello, NxoByteView(kHelloFrame).subspan(3, 22)));
    server.Write(kMasterFrame);
    witness_.LinesUntil("[connected]");

    client_->SendFilterRules(witness_.settings.filter.rules, true);
    EXPECT_EQ(witness_.LinesUntil("Packet filter"), notSent);
    client_->SendFilterRules({"A"}, false);
    EXPECT_EQ(server.Read(9), NxoBuildFrame(NxoFrameType::Data, Hex("1F 00 01 41")));
}

TEST_F(Client, ReportsAServerThatIsNotThere) {
    // The port has to be read while the socket is still open.
    const uint16_t port = listener_.Port();
    listener_.Close();
    client_->Start("127.0.0.1", port);
    ExpectEnd("Failed to connect to server");
}

TEST_F(Client, StoppedBeforeTheReplyLeavesWithoutAWord) {
    const RawSocket server = Dial();
    EXPECT_EQ(client_->GetState(), FNxoClient::State::Connecting);
    client_->Stop();
    // The end frame is owed only once the server has replied.
    EXPECT_EQ(server.ReadToEnd(), NxoBytes{});
    ExpectEnd();
}

TEST_F(Client, StartsAfreshHoweverTheLastConnectionEnded) {
    const std::function<void(RawSocket&)> endings[] = {
        [](RawSocket& server) { server.Write(kEndFrame); },
        [](RawSocket& server) { server.Write(Text("HTTP/1.1 400 Bad Request\r\n")); },
        [](RawSocket& server) {
            // The header promises 256 bytes, but three come before the connection closes.
            server.Write(Hex("02 0100 01 02 03"));
            server.Close();
        },
        [](RawSocket& server) { server.Die(); },
        // The server merely stops reading.
        [this](RawSocket&) { client_->Stop(); },
    };
    const NxoBytes bulk = BulkFrame();
    for (const auto& end : endings) {
        RawSocket server = Connect();
        // Far more than the queue holds, and the server reads none of it, so each ending meets a
        // client with frames still waiting. Were any carried over, the next Dial would not find
        // the hello first.
        for (int i = 0; i < 2000; ++i) {
            client_->Send(bulk, true);
        }
        end(server);
        ExpectEnd();
    }
    const RawSocket server = Connect();
    // Destroying a connected client also says goodbye.
    client_.reset();
    EXPECT_EQ(server.ReadToEnd(), kEndFrame);
}

}  // namespace
