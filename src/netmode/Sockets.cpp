/*
 * Starts and stops Winsock, opens event-driven TCP sockets, and turns ports and host names into
 * text. No failure throws: it leaves started_ false, the socket empty or the text empty, so
 * callers must test these.
 */
#include "netmode/Sockets.h"

#include <cstring>

WinsockSession::WinsockSession() {
    WSADATA data;
    started_ = WSAStartup(MAKEWORD(2, 2), &data) == 0;
}

WinsockSession::~WinsockSession() {
    if (started_) {
        WSACleanup();
    }
}

WatchedSocket::WatchedSocket(long networkEvents)
    : event(NxoManualResetEvent()),
      socket(WSASocketW(AF_INET, SOCK_STREAM, IPPROTO_TCP, nullptr, 0, WSA_FLAG_OVERLAPPED)) {
    // A failed WSASocketW needs no test of its own, since WSAEventSelect fails on an invalid
    // socket. On success that call also makes the socket non-blocking.
    if (!event || WSAEventSelect(socket.Get(), event.Get(), networkEvents) != 0) {
        socket.Reset();
    }
}

WSANETWORKEVENTS WatchedSocket::TakeEvents() const {
    WSANETWORKEVENTS events{};
    // Given the event, Winsock clears its record of what happened and resets the event together.
    // If the call fails, the zeroed struct reports nothing.
    WSAEnumNetworkEvents(socket.Get(), event.Get(), &events);
    return events;
}

UniqueHandle NxoManualResetEvent() {
    return UniqueHandle(CreateEventW(nullptr, TRUE, FALSE, nullptr));
}

std::string NxoPortText(uint16_t port) {
    return std::to_string(port);
}

std::string NxoResolveIPv4(const std::string& host) {
    const hostent* entry = gethostbyname(host.c_str());
    if (!entry || entry->h_addrtype != AF_INET || !entry->h_addr_list[0]) {
        return {};
    }
    in_addr address;
    std::memcpy(&address, entry->h_addr_list[0], sizeof address);
    return inet_ntoa(address);
}
