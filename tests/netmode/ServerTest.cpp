/*
 * Runs an FNxoServer on loopback and checks it from both ends: raw sockets write and read exact
 * bytes, while a Witness gathers the server's log lines, dialog calls and messages. The fixture
 * starts the server on a free port, and Join takes a raw peer through the hello. The server holds
 * one client at a time, and the peer's local port is its id in Kick, GetClientStats and the log.
 * The tests wait on lines, messages or byte counts rather than fixed delays, and what Join or
 * ExpectGone has consumed is no longer there for a later wait.
 */
#include <gtest/gtest.h>

#include "netmode/FNxoClient.h"
#include "netmode/FNxoServer.h"
#include "netmode/Loopback.h"
#include "netmode/WireBytes.h"
#include "support/WaitFor.h"

namespace {

class Server : public testing::Test {
protected:
    Server() { StartOnAFreePort(); }

    // Another process may take the port between our finding it and the server's start.
    void StartOnAFreePort() {
        server_.emplace(witness_);
        server_->LinkDialog(&witness_);
        // The listening socket is a temporary that lives only to learn a port number. If the port
        // is lost before Start, the server logs "Server closed" instead, and the next try looks
        // for another port.
        EXPECT_TRUE(WaitFor([&] {
            port_ = RawSocket::Listen().Port();
            server_->Start(port_);
            return witness_.LinesUntil("Server ").back() == "Server started";
        }));
    }

    // Returns once the server has logged the connection and passed on the four records of the
    // hello (1E, 20, 22 and 1F). They are drained here so that a test's next Messages(1) yields
    // what the test itself sent.
    RawSocket Join() {
        RawSocket peer = RawSocket::Connect(port_);
        peer.Write(kHelloFrame);
        EXPECT_EQ(peer.Read(kMasterFrame.size()), kMasterFrame);
        witness_.LinesUntil("Client connected 127.0.0.1:" + std::to_string(peer.Port()));
        witness_.Messages(4);
        return peer;
    }

    // The order matters: the dialog entry is removed first, then the disconnection is logged, and
    // by then the place must be free for another client.
    void ExpectGone(uint16_t id) {
        const std::string text = std::to_string(id);
        witness_.LinesUntil("[remove " + text + "]");
        EXPECT_EQ(witness_.LinesUntil("Client"), Lines{"Client disconnected 127.0.0.1:" + text});
        EXPECT_FALSE(server_->HasClient());
    }

    // Sends until the network's buffers and the queue are full, as nobody reads. Returns how many frames the
    // network has taken.
    uint64_t Stall(const RawSocket& peer) {
        uint64_t before = 0;
        // A round that leaves bytesSent unchanged means that the network takes no more. A count of
        // zero doesn't end the loop, since it may only mean that sending has not begun.
        do {
            before = server_->GetClientStats(peer.Port()).bytesSent;
            for (int i = 0; i < 20000; ++i) {
                server_->Send(bulk_);
            }
        } while (before == 0 || server_->GetClientStats(peer.Port()).bytesSent != before);
        // Rounding down keeps the 11 bytes of the Master reply from counting as a frame, as long
        // as a bulk frame is longer than that.
        return before / bulk_.size();
    }

    const NxoBytes bulk_ = BulkFrame();
    // Declared before server_, which refers to it, so that it is destroyed after the server.
    Witness witness_;
    std::optional<FNxoServer> server_;
    uint16_t port_ = 0;
};

TEST_F(Server, ServesAClientWhoseBytesComeOneByOne) {
    const RawSocket peer = RawSocket::Connect(port_);
    const std::string id = std::to_string(peer.Port());
    ASSERT_TRUE(WaitFor([&] { return server_->HasClient(); }));
    // Sent before the hello, so it must be dropped: the peer's first 18 bytes below are the Master
    // reply (11) and the codec frame (7), with nothing from this one.
    server_->Send(kSecondSlotFrame);

    uint64_t written = 0;
    // The End frame in the middle must not stop the server from obeying the AGC frame after it,
    // which arrives as the fifth message, 2301.
    for (const uint8_t byte : kHelloFrame + kEndFrame + kAgcOnFrame) {
        peer.Write({&byte, 1});
        ++written;
        // Waiting for the count after each byte makes the server receive them singly; otherwise
        // TCP could join several into one read.
        ASSERT_TRUE(WaitFor([&] { return server_->GetClientStats(peer.Port()).bytesReceived == written; }));
    }
    EXPECT_EQ(witness_.LinesUntil("Client"),
              (Lines{"[add 127.0.0.1 " + id + "]", "Client connected 127.0.0.1:" + id}));
    EXPECT_EQ(witness_.Messages(5),
              (std::vector{Hex("1EC0"), Hex("20010002"), Hex("22000BEE00000003A10000029301"), Hex("1F01"),
                           Hex("2301")}));

    server_->Send(kCodecReadyFrame);
    EXPECT_EQ(peer.Read(18), kMasterFrame + kCodecReadyFrame);
    EXPECT_TRUE(WaitFor([&] { return server_->GetClientStats(peer.Port()).bytesSent == 18; }));
    // An id that belongs to no client reads as zero.
    EXPECT_EQ(server_->GetClientStats(peer.Port() + 1).bytesSent, 0u);

    server_->Stop();
    EXPECT_EQ(peer.ReadToEnd(), kEndFrame);
    EXPECT_EQ(witness_.LinesUntil("Server"), (Lines{"[remove " + id + "]", "Server closed"}));

    server_->Start(port_);
    EXPECT_EQ(witness_.LinesUntil("Server"), Lines{"Server started"});
    Join();
}

TEST_F(Server, ObeysNothingBeforeTheHelloEvenWhenItComesInPieces) {
    const RawSocket peer = RawSocket::Connect(port_);
    ASSERT_TRUE(WaitFor([&] { return server_->HasClient(); }));
    // One order of each kind, each well framed but too early. None may show up among the messages
    // at the end, which begin with the hello's own records.
    const NxoBytes orders[] = {
        BuildModeMask(0x40),
        BuildFilterRules({"APCO;TGID: 1;Deny"}, true).value(),
        BuildRecorderSettings(false, true, 1),
        BuildTimeslot(0),
        BuildNetIds(1, 2, 3, false),
        BuildAgc(true),
    };
    uint64_t written = 0;
    const auto write = [&](NxoByteView bytes) {
        peer.Write(bytes);
        written += bytes.size();
        ASSERT_TRUE(WaitFor([&] { return server_->GetClientStats(peer.Port()).bytesReceived == written; }));
    };
    for (const NxoBytes& order : orders) {
        write(NxoBuildFrame(NxoFrameType::Data, order));
    }
    // Within the header, across the records, and the last byte alone.
    const size_t cuts[] = {0, 2, 9, 28, kHelloFrame.size()};
    // Gives pieces of 2, 7, 19 and 1 bytes. The first ends inside the two-byte length, the second
    // inside the record 20010002, and the third one byte short of the frame's end.
    for (size_t i = 1; i < std::size(cuts); ++i) {
        write(NxoByteView(kHelloFrame).subspan(cuts[i - 1], cuts[i] - cuts[i - 1]));
    }
    write(kSecondSlotFrame);

    EXPECT_EQ(peer.Read(kMasterFrame.size()), kMasterFrame);
    EXPECT_EQ(witness_.Messages(5),
              (std::vector{Hex("1EC0"), Hex("20010002"), Hex("22000BEE00000003A10000029301"), Hex("1F01"),
                           Hex("2101")}));
}

// The dialog may kick it sooner.
TEST_F(Server, FreesTheClientPlaceFromAPeerThatNeverSaysHello) {
    const RawSocket kicked = RawSocket::Connect(port_);
    ASSERT_TRUE(WaitFor([&] { return server_->HasClient(); }));
    server_->Kick(kicked.Port());
    // A kicked peer gets End even though it never said hello, and no Master before it.
    EXPECT_EQ(kicked.ReadToEnd(), kEndFrame);
    ExpectGone(kicked.Port());

    // Taken before connecting, so that the measured wait can't come out shorter than the server's
    // own.
    const auto connected = std::chrono::steady_clock::now();
    const RawSocket silent = RawSocket::Connect(port_);
    ASSERT_TRUE(WaitFor([&] { return server_->HasClient(); }));
    EXPECT_EQ(RawSocket::Connect(port_).ReadToEnd(), NxoBytes{}) << "the place is taken";
    ExpectGone(silent.Port());
    ASSERT_FALSE(HasFailure()) << "the silent peer still holds the place";
    const std::chrono::duration<double> waited = std::chrono::steady_clock::now() - connected;
    EXPECT_GE(waited, FNxoServer::kHelloLimit);
    RecordProperty("helloLimitSeenMs", static_cast<int>(waited.count() * 1000));
    // Unlike a kicked peer, one that runs out of time is closed without an End frame.
    EXPECT_EQ(silent.ReadToEnd(), NxoBytes{});
    Join();
}

TEST_F(Server, ReportsAPortInUse) {
    Witness witness;
    FNxoServer second(witness);
    second.LinkDialog(&witness);
    second.Start(port_);
    // A failed start logs "Server closed" with no "Server started" before it, which is the answer
    // StartOnAFreePort retries on. The first server must go on serving.
    EXPECT_EQ(witness.LinesUntil("Server"), Lines{"Server closed"});
    Join();
}

TEST_F(Server, ClosesOnAWrongHelloAndOnGarbage) {
    // The first case is framed like a hello but opens with 0102 where the good one has 0101. A
    // null line means only that the log line isn't checked.
    const std::pair<NxoBytes, const char*> cases[] = {
        {Hex("01 0008 0102 1EC0 20010002 D6E1"), "Client initialize failed"},
        {Text("GET / HTTP/1.1\r\n\r\n"), nullptr},
        {Hex("04 0000 0000"), nullptr},
    };
    for (const auto& [bytes, line] : cases) {
        const RawSocket peer = RawSocket::Connect(port_);
        const uint16_t id = peer.Port();
        peer.Write(bytes);
        // The server closes without a reply, neither Master nor End.
        EXPECT_EQ(peer.ReadToEnd(), NxoBytes{});
        if (line) {
            EXPECT_EQ(witness_.LinesUntil("Client"), Lines{line});
        }
        ExpectGone(id);
    }
    Join();
}

TEST_F(Server, ClosesASecondClientAtOnce) {
    const RawSocket first = Join();
    EXPECT_EQ(RawSocket::Connect(port_).ReadToEnd(), NxoBytes{});
    // The refused connection must not disturb the client that holds the place.
    first.Write(kAgcOnFrame);
    EXPECT_EQ(witness_.Messages(1).at(0), Hex("2301"));
}

TEST_F(Server, TakesBackAClientThatReturnsAtOnce) {
    for (int i = 0; i < 100 && !HasFailure(); ++i) {
        // The socket is a temporary, closed at the end of this statement, and the next Join
        // follows without waiting for the removal. The server must therefore cope with a new
        // client arriving while the last one is still leaving.
        Join().Write(kEndFrame);
    }
}

TEST_F(Server, KickSaysEndLastAndCutsOffAClientThatStays) {
    const RawSocket peer = Join();
    const uint16_t id = peer.Port();
    // An id that isn't the client's must have no effect, so the frame sent next still arrives. The
    // one sent after the real kick must not.
    server_->Kick(id + 1);
    server_->Send(kCodecReadyFrame);
    server_->Kick(id);
    server_->Send(kCodecReadyFrame);
    EXPECT_EQ(peer.ReadToEnd(), kCodecReadyFrame + kEndFrame);
    ExpectGone(id);
    Join();
}

TEST_F(Server, WhatADeadClientLeftNeverReachesTheNext) {
    RawSocket dying = Join();
    const uint16_t id = dying.Port();
    // The header announces 0x0100 = 256 bytes of payload and only three follow, so the server is
    // left with half a frame. Stall then fills the outgoing side as well. Neither remnant may
    // touch the next client, whose hello must parse from its first byte.
    dying.Write(Hex("02 0100 01 02 03"));
    Stall(dying);
    dying.Die();
    ExpectGone(id);

    const RawSocket next = Join();
    server_->Send(kCodecReadyFrame);
    EXPECT_EQ(next.Read(7), kCodecReadyFrame);
}

TEST_F(Server, AClientThatPausesLosesOnlyWholeFrames) {
    const RawSocket peer = Join();
    const uint64_t taken = Stall(peer);
    // Receiving must go on while sending is stuck.
    peer.Write(kAgcOnFrame);
    EXPECT_EQ(witness_.Messages(1).at(0), Hex("2301"));

    const NxoBytes last = NxoBuildFrame(NxoFrameType::Data, NxoBytes(kNxoMaxSentPayloadBytes));
    uint64_t read = 0;
    // Reads in steps of one bulk frame, so `last` must have the same length as bulk_. A frame cut
    // short by the full queue would shift all that follows and fail the comparison.
    for (NxoBytes frame; (frame = peer.Read(bulk_.size())) != last;) {
        ASSERT_TRUE(frame == bulk_) << read;
        // By now the peer has read 50 frames past the stall, which gives the queue room. Sent
        // while it was full, `last` could be lost and the loop would wait for it in vain.
        if (++read == taken + 50) {
            server_->Send(last);
        }
    }
    EXPECT_LE(read, taken + 101) << "one in flight and a hundred queued";
}

TEST_F(Server, AClientThatStopsReadingHoldsUpNeitherKickNorDestruction) {
    const RawSocket kicked = Join();
    Stall(kicked);
    server_->Kick(kicked.Port());
    ExpectGone(kicked.Port());

    const RawSocket abandoned = Join();
    Stall(abandoned);
    // Passes by returning: the destructor must not wait for the peer to read.
    server_.reset();
}

TEST_F(Server, TalksWithTheRealClientUntilItIsKicked) {
    Witness remote;
    FNxoClient client(remote);
    client.LinkDialog(&remote);
    client.Start("127.0.0.1", port_);
    remote.LinesUntil("[connected]");
    const std::string line = witness_.LinesUntil("Client connected").back();

    client.SendFilterRules({"APCO;TGID: 100;Deny"}, true);
    // The first four messages are the real client's hello, so the rules are the fifth.
    EXPECT_EQ(ParseClientMessage(witness_.Messages(5).back()),
              RcClientMessage(RcSetFilterRules{{"APCO;TGID: 100;Deny"}, true}));
    const NxoBytes eye = BuildDiagnostics({20, DiagBuffer::kCapacity, 0, {1, -3}});
    server_->Send(NxoBuildFrame(NxoFrameType::Data, eye));
    EXPECT_TRUE(remote.Messages(1).at(0) == eye);

    const auto id = static_cast<uint16_t>(std::stoi(line.substr(line.find(':') + 1)));
    server_->Kick(id);
    EXPECT_EQ(remote.LinesUntil("[disconnected]"), (Lines{"Client disconnected", "[disconnected]"}));
    ExpectGone(id);
}

TEST_F(Server, EitherSideCanBeDestroyedInMidTraffic) {
    for (int round = 0; round < 20 && !HasFailure(); ++round) {
        Witness remote;
        std::optional<FNxoClient> client(remote);
        client->LinkDialog(&remote);
        client->Start("127.0.0.1", port_);
        remote.LinesUntil("[connected]");
        for (int i = 0; i < 100; ++i) {
            client->Send(bulk_, true);
            server_->Send(bulk_);
        }
        // Even rounds destroy the client, odd ones the server, both with frames still under way.
        if (round % 2 == 0) {
            client.reset();
            // The next round's client needs the place, so wait until the server has noticed the
            // loss.
            witness_.LinesUntil("Client disconnected");
        } else {
            server_.reset();
            remote.LinesUntil("[disconnected]");
            witness_.LinesUntil("Client connected");
            StartOnAFreePort();
        }
    }
}

}  // namespace
