// The surroundings of a client or server under test: a peer on a bare socket, and a stand-in for the plug-in.
#pragma once

#include <winsock2.h>

#include <mutex>

#include "netmode/Hello.h"
#include "netmode/INxoUser.h"
#include "netmode/NxoObservers.h"
#include "netmode/Sockets.h"

using Lines = std::vector<std::string>;

// A blocking socket on the loopback address.
class RawSocket {
public:
    static RawSocket Listen();
    static RawSocket Connect(uint16_t port);
    RawSocket Accept() const;

    uint16_t Port() const;
    void Write(NxoByteView bytes) const;
    // Fewer than `count` only if the connection ends.
    NxoBytes Read(size_t count) const;
    NxoBytes ReadToEnd() const { return Read(SIZE_MAX); }
    void Close() { socket_.Reset(); }
    // Resets the connection, as the death of a process does.
    void Die();

private:
    explicit RawSocket(SOCKET socket);

    UniqueSocket socket_;
};

// Is both dialogs and the bridge, and writes down what it is told. Calls other than AppendLog go in brackets.
class Witness final : public INxoClientObserver, public INxoServerObserver, public INxoUser {
public:
    void AppendLog(const std::string& text) override;
    void OnConnected() override { AppendLog("[connected]"); }
    void OnDisconnected() override { AppendLog("[disconnected]"); }
    void AddClient(const std::string& address, uint16_t id) override;
    void RemoveClient(uint16_t id) override { AppendLog("[remove " + std::to_string(id) + "]"); }
    void OnMessage(uint16_t peerId, NxoByteView message) override;
    bool AppendHello(NxoBytes& hello) override { return AppendHelloRecords(hello, settings); }

    // Each waits for what it asks, and takes all that has come up to there.
    Lines LinesUntil(std::string_view prefix);
    std::vector<NxoBytes> Messages(size_t count);

    // Those of kHelloFrame.
    NxoHelloState settings{{0xC0}, {true, false, 2}, {0xBEE00, 0x3A1, 0x293, true}, {{}, true}};

private:
    std::mutex mutex_;
    Lines lines_;
    std::vector<NxoBytes> messages_;
};

// The longest frame that is sent.
NxoBytes BulkFrame();
