/*
 * Gives the tests a plain TCP peer on the loopback address and a recorder of callbacks. RawSocket
 * reports a failed call as a failed expectation in the running test and limits how long a read may
 * wait. Witness is written to by the threads of the code under test and read by the test's thread,
 * so its lines and messages are touched only under its mutex. LinesUntil and Messages first poll
 * for what they need, then remove it from the front, so each call goes on where the last one
 * stopped.
 */
#include "netmode/Loopback.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>

#include "support/WaitFor.h"

namespace {

// Winsock has to be started before the first socket call, so this is constructed ahead of the
// tests.
const WinsockSession winsock;

sockaddr LoopbackAddress(uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    return std::bit_cast<sockaddr>(address);
}

// The option is passed as the raw bytes of `value`, so its type must be the very one Winsock
// expects.
template <class Value>
void SetOption(SOCKET socket, int level, int option, Value value) {
    EXPECT_EQ(setsockopt(socket, level, option, reinterpret_cast<const char*>(&value), sizeof value), 0);
}

template <class Item>
std::vector<Item> TakeFirst(std::vector<Item>& items, size_t count) {
    // Asking for more than there is takes everything.
    const auto end = items.begin() + std::min(count, items.size());
    std::vector<Item> taken(items.begin(), end);
    items.erase(items.begin(), end);
    return taken;
}

}  // namespace

RawSocket::RawSocket(SOCKET socket) : socket_(socket) {
    // Winsock wants a DWORD of milliseconds. The limit applies to each recv, not to a whole Read.
    SetOption(socket, SOL_SOCKET, SO_RCVTIMEO, static_cast<DWORD>(kPatience.count() * 1000));
    // Small writes go out at once instead of waiting to be merged.
    SetOption(socket, IPPROTO_TCP, TCP_NODELAY, TRUE);
}

RawSocket RawSocket::Listen() {
    RawSocket listener(socket(AF_INET, SOCK_STREAM, IPPROTO_TCP));
    // Port 0 lets the system pick a free port, which Port() then finds out.
    const sockaddr address = LoopbackAddress(0);
    EXPECT_EQ(bind(listener.socket_.Get(), &address, sizeof address), 0);
    EXPECT_EQ(listen(listener.socket_.Get(), 1), 0);
    return listener;
}

RawSocket RawSocket::Connect(uint16_t port) {
    RawSocket peer(socket(AF_INET, SOCK_STREAM, IPPROTO_TCP));
    const sockaddr address = LoopbackAddress(port);
    EXPECT_EQ(connect(peer.socket_.Get(), &address, sizeof address), 0);
    return peer;
}

RawSocket RawSocket::Accept() const {
    // If accept fails, the constructor's options fail on the invalid socket, and the test shows
    // it.
    return RawSocket(accept(socket_.Get(), nullptr, nullptr));
}

uint16_t RawSocket::Port() const {
    sockaddr_in address{};
    int size = sizeof address;
    getsockname(socket_.Get(), reinterpret_cast<sockaddr*>(&address), &size);
    return ntohs(address.sin_port);
}

void RawSocket::Write(NxoByteView bytes) const {
    const int size = static_cast<int>(bytes.size());
    EXPECT_EQ(send(socket_.Get(), reinterpret_cast<const char*>(bytes.data()), size, 0), size);
}

NxoBytes RawSocket::Read(size_t count) const {
    NxoBytes bytes;
    char chunk[16384];
    while (bytes.size() < count) {
        // It never asks for more than is missing, so later bytes stay for the next Read. With
        // SIZE_MAX the chunk is the limit.
        const int got =
            recv(socket_.Get(), chunk, static_cast<int>(std::min(sizeof chunk, count - bytes.size())), 0);
        if (got <= 0) {
            // A close or a reset merely ends the reading; only a timeout is a failure.
            EXPECT_TRUE(got == 0 || WSAGetLastError() != WSAETIMEDOUT) << "the connection is open and silent";
            break;
        }
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    return bytes;
}

void RawSocket::Die() {
    // Lingering for zero seconds makes the close send a reset and discard unsent data, so it must
    // be set first.
    SetOption(socket_.Get(), SOL_SOCKET, SO_LINGER, linger{.l_onoff = 1, .l_linger = 0});
    Close();
}

void Witness::AppendLog(const std::string& text) {
    const std::scoped_lock hold(mutex_);
    lines_.push_back(text);
}

void Witness::AddClient(const std::string& address, uint16_t id) {
    // The mutex is not recursive, so it must not be held here: AppendLog locks it.
    AppendLog("[add " + address + " " + std::to_string(id) + "]");
}

void Witness::OnMessage(uint16_t /*peerId*/, NxoByteView message) {
    const std::scoped_lock hold(mutex_);
    messages_.emplace_back(message.begin(), message.end());
}

Lines Witness::LinesUntil(std::string_view prefix) {
    size_t before = 0;
    const bool logged = WaitFor([&] {
        const std::scoped_lock hold(mutex_);
        // With "a", "[connected]" and "b" logged, `before` is 1, so two lines are taken and "b"
        // stays. If the wait fails, it is the number of lines, and they are all taken.
        before = std::ranges::find_if(lines_, [&](const auto& line) { return line.starts_with(prefix); }) -
                 lines_.begin();
        return before < lines_.size();
    });
    // The lock was free for a moment, but new lines only join at the end, so the index still
    // holds.
    const std::scoped_lock hold(mutex_);
    EXPECT_TRUE(logged) << prefix << " is not in " << testing::PrintToString(lines_);
    return TakeFirst(lines_, before + 1);
}

std::vector<NxoBytes> Witness::Messages(size_t count) {
    EXPECT_TRUE(WaitFor([&] {
        const std::scoped_lock hold(mutex_);
        return messages_.size() >= count;
    }));
    const std::scoped_lock hold(mutex_);
    // After a failed wait this may be fewer than `count`.
    return TakeFirst(messages_, count);
}

NxoBytes BulkFrame() {
    NxoBytes payload(kNxoMaxSentPayloadBytes);
    // The pattern repeats every 251 bytes, so a lost block of 4096 would shift it by 80 and be
    // noticed.
    std::ranges::generate(payload, [next = 0]() mutable { return static_cast<uint8_t>(next++ % 251); });
    return NxoBuildFrame(NxoFrameType::Data, payload);
}
