#include "netmode/FNxoClient.h"

#include <ws2tcpip.h>

#include <algorithm>
#include <mutex>

#include "netmode/Hello.h"

namespace {

// For each address of the name.
constexpr std::chrono::seconds kConnectLimit{15};

constexpr char kRulesNotSent[] = "Packet filter not sent: rules too long or invalid";

void FreeAddresses(addrinfo* addresses) {
    freeaddrinfo(addresses);
}

}  // namespace

FNxoClient::~FNxoClient() {
    LinkDialog(nullptr);
    Stop();
    JoinWorker();
}

void FNxoClient::LinkDialog(INxoClientObserver* dialog) {
    const std::scoped_lock hold(lock_);
    dialog_ = dialog;
}

void FNxoClient::Start(const std::string& host, uint16_t port) {
    if (state_ != State::Idle) {
        return;
    }
    NxoBytes hello = NxoBuildFrame(NxoFrameType::Hello, BuildHello());

    const std::scoped_lock hold(lock_);
    host_ = host;
    port_ = port;
    state_ = State::Connecting;
    StartWorker();
    // Queued now, so that no message overtakes it.
    OpenQueue();
    Queue(std::move(hello));
}

void FNxoClient::Stop() {
    const std::scoped_lock hold(lock_);
    if (state_ != State::Idle) {
        RequestStop(state_ == State::Connected);
    }
}

void FNxoClient::Send(NxoBytes frame, bool needsFullControl) {
    const std::scoped_lock hold(lock_);
    if (master_ || !needsFullControl) {
        Queue(std::move(frame));
    }
}

void FNxoClient::SendFilterRules(const std::vector<std::string>& rules, bool enabled) {
    if (const std::optional<NxoBytes> message = BuildFilterRules(rules, enabled)) {
        Send(NxoBuildFrame(NxoFrameType::Data, *message), true);
    } else {
        Log(kRulesNotSent);
    }
}

NxoStats FNxoClient::GetStats() const {
    const std::scoped_lock hold(lock_);
    return stats_;
}

NxoBytes FNxoClient::BuildHello() {
    NxoBytes hello(kNxoHelloSignature.begin(), kNxoHelloSignature.end());
    if (!sink_.AppendHello(hello)) {
        Log(kRulesNotSent);
    }
    return hello;
}

void FNxoClient::ThreadMain() {
    serverText_ = NxoResolveIPv4(host_) + ":" + NxoPortText(port_);
    Log("Connecting to " + serverText_ + "...");
    UniqueSocket socket = Connect();
    if (!socket) {
        Log("Failed to connect to server");
        return;
    }
    Attach(std::move(socket), 0);
    IoLoop();
    Log("Client disconnected");
}

void FNxoClient::EndWorker() {
    master_ = false;
    state_ = State::Idle;
    if (dialog_) {
        dialog_->OnDisconnected();
    }
}

UniqueSocket FNxoClient::Connect() {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;
    addrinfo* found = nullptr;
    if (Stopping() || getaddrinfo(host_.c_str(), NxoPortText(port_).c_str(), &hints, &found) != 0) {
        return {};
    }
    const Unique<addrinfo*, FreeAddresses> addresses(found);
    for (const addrinfo* address = found; address && !Stopping(); address = address->ai_next) {
        if (UniqueSocket socket = ConnectTo(address->ai_addr, address->ai_addrlen)) {
            return socket;
        }
    }
    return {};
}

UniqueSocket FNxoClient::ConnectTo(const sockaddr* address, size_t addressBytes) {
    WatchedSocket attempt(FD_CONNECT);
    if (!attempt.socket) {
        return {};
    }
    const bool connected =
        connect(attempt.socket.Get(), address, static_cast<int>(addressBytes)) == 0 ||
        (WSAGetLastError() == WSAEWOULDBLOCK && WaitUnlessStopped(attempt.event.Get(), kConnectLimit) &&
         attempt.TakeEvents().iErrorCode[FD_CONNECT_BIT] == 0);
    return connected ? std::move(attempt.socket) : UniqueSocket();
}

void FNxoClient::IoLoop() {
    while (Exchange() == Outcome::Continue) {
    }
}

bool FNxoClient::OnHello(NxoByteView payload, uint16_t /*peerId*/) {
    const std::scoped_lock hold(lock_);
    Log("Connected to " + serverText_);
    master_ = std::ranges::equal(payload, kNxoMasterReply);
    state_ = State::Connected;
    stats_ = {};
    MarkStart();
    if (dialog_) {
        dialog_->OnConnected();
    }
    return true;
}

bool FNxoClient::OnData(NxoByteView payload, uint16_t peerId) {
    if (state_ == State::Connected && !Stopping()) {
        sink_.OnMessage(peerId, payload);
    }
    return true;
}

bool FNxoClient::OnEnd(NxoByteView /*payload*/, uint16_t /*peerId*/) {
    const std::scoped_lock hold(lock_);
    ClearQueue();
    return false;
}
