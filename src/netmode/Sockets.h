// Owners of Winsock's resources, and addresses as text.
#pragma once

#include <winsock2.h>

#include <cstdint>
#include <string>

#include "foundation/UniqueHandle.h"

namespace closers {
inline void Socket(SOCKET socket) {
    closesocket(socket);
}
}  // namespace closers

using UniqueSocket = Unique<SOCKET, closers::Socket, INVALID_SOCKET>;

// Keeps Winsock 2.2 started. It must outlive the sockets.
class WinsockSession {
public:
    WinsockSession();
    WinsockSession(const WinsockSession&) = delete;
    WinsockSession& operator=(const WinsockSession&) = delete;
    ~WinsockSession();

    explicit operator bool() const { return started_; }

private:
    bool started_;
};

// A non-blocking TCP socket, able to do overlapped I/O, with an event that tells of its network events.
struct WatchedSocket {
    // `networkEvents`: FD_ACCEPT or FD_CONNECT. On failure the socket is empty.
    explicit WatchedSocket(long networkEvents);

    // Resets the event and returns what has set it.
    WSANETWORKEVENTS TakeEvents() const;

    UniqueHandle event;
    UniqueSocket socket;
};

UniqueHandle NxoManualResetEvent();

std::string NxoPortText(uint16_t port);
// The first IPv4 address of the name, dotted, or an empty text. Needs a WinsockSession, and can take seconds.
std::string NxoResolveIPv4(const std::string& host);
