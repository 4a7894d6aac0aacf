#include "netmode/FNxoServer.h"

#include <mutex>

#include "netmode/Hello.h"

namespace {

bool Listen(const UniqueSocket& socket, uint16_t port) {
    constexpr int kBacklog = 1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    address.sin_port = htons(port);
    return socket && bind(socket.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
           listen(socket.Get(), kBacklog) == 0;
}

}  // namespace

void FNxoServer::LinkDialog(INxoServerObserver* dialog) {
    const std::scoped_lock hold(lock_);
    dialog_ = dialog;
}

void FNxoServer::Start(uint16_t port) {
    const std::scoped_lock hold(lock_);
    if (!running_) {
        running_ = true;
        port_ = port;
        StartWorker();
    }
}

void FNxoServer::Stop() {
    const std::scoped_lock hold(lock_);
    if (running_) {
        RequestStop(client_.has_value());
    }
}

void FNxoServer::StopAndWait() {
    LinkDialog(nullptr);
    Stop();
    JoinWorker();
}

void FNxoServer::Kick(uint16_t clientId) {
    const std::scoped_lock hold(lock_);
    if (IsClient(clientId)) {
        SendEnd();
    }
}

void FNxoServer::Send(NxoBytes frame) {
    const std::scoped_lock hold(lock_);
    if (client_ && client_->greeted) {
        Queue(std::move(frame));
    }
}

void FNxoServer::SendTo(NxoBytes frame, uint16_t clientId) {
    if (IsClient(clientId)) {
        Queue(std::move(frame));
    }
}

bool FNxoServer::HasClient() const {
    const std::scoped_lock hold(lock_);
    return client_.has_value();
}

NxoStats FNxoServer::GetClientStats(uint16_t clientId) const {
    const std::scoped_lock hold(lock_);
    return IsClient(clientId) ? stats_ : NxoStats{};
}

void FNxoServer::ThreadMain() {
    do {
        const WatchedSocket listener(FD_ACCEPT);
        if (!Listen(listener.socket, port_)) {
            return;
        }
        AcceptMain(listener);
    } while (!Stopping());
}

void FNxoServer::EndWorker() {
    client_.reset();
    running_ = false;
    Log(std::string(kNxoLogServerClosed));
}

// The listener outlives a client's socket error, so that the port is never closed to a client who returns.
void FNxoServer::AcceptMain(const WatchedSocket& listener) {
    bool listening = true;
    do {
        Log("Server started");
        listening = IoMain(listener);
        CloseClient();
    } while (listening && !Stopping());
}

bool FNxoServer::IoMain(const WatchedSocket& listener) {
    while (true) {
        switch (Exchange(listener.event.Get())) {
        case Outcome::Continue:
            break;
        case Outcome::Interrupted:
            if (!Accept(listener)) {
                return false;
            }
            break;
        case Outcome::Ended:
            if (Stopping()) {
                return true;
            }
            CloseClient();
            break;
        case Outcome::Failed:
            return true;
        }
    }
}

bool FNxoServer::Accept(const WatchedSocket& listener) {
    listener.TakeEvents();
    sockaddr_in peer{};
    int peerBytes = sizeof peer;
    UniqueSocket socket(accept(listener.socket.Get(), reinterpret_cast<sockaddr*>(&peer), &peerBytes));
    if (!socket) {
        const int error = WSAGetLastError();
        const bool callerGaveUp = error == WSAEWOULDBLOCK || error == WSAECONNRESET;
        if (!callerGaveUp) {
            LogSocketError(error);
        }
        return callerGaveUp;
    }
    // A second client is closed here, unread.
    if (!client_) {
        Client client{.address = inet_ntoa(peer.sin_addr), .id = ntohs(peer.sin_port)};
        Attach(std::move(socket), client.id);
        const std::scoped_lock hold(lock_);
        client_ = std::move(client);
        OpenQueue();
        LimitConnection(kHelloLimit);
    }
    return true;
}

void FNxoServer::CloseClient() {
    if (!client_) {
        return;
    }
    const Client client = *client_;
    {
        // First, so that no Kick can leave a time limit behind for the next client.
        const std::scoped_lock hold(lock_);
        client_.reset();
    }
    Detach();

    const std::scoped_lock hold(lock_);
    if (dialog_) {
        dialog_->RemoveClient(client.id);
    }
    if (!Stopping()) {
        Log(std::string(kNxoLogClientDisconnected) + client.Text());
    }
}

bool FNxoServer::OnHello(NxoByteView payload, uint16_t peerId) {
    const auto records = SplitHello(payload);
    if (!records) {
        Log("Client initialize failed");
        return false;
    }
    {
        const std::scoped_lock hold(lock_);
        if (dialog_) {
            dialog_->AddClient(client_->address, peerId);
        }
        MarkStart();
        // The reply leaves only after the records have been applied, but ahead of all that they give rise to.
        SendTo(NxoBuildFrame(NxoFrameType::Hello, kNxoMasterReply), peerId);
        client_->greeted = true;
        LiftLimit();
    }
    for (const NxoByteView record : *records) {
        bridge_.OnMessage(peerId, record);
    }
    Log(std::string(kNxoLogClientConnected) + client_->Text());
    return true;
}

// Before its hello a peer is nobody's client, and what it says is dropped. It may still say hello in time.
bool FNxoServer::OnData(NxoByteView payload, uint16_t peerId) {
    if (client_->greeted) {
        bridge_.OnMessage(peerId, payload);
    }
    return true;
}

// The client closes the connection itself.
bool FNxoServer::OnEnd(NxoByteView /*payload*/, uint16_t /*peerId*/) {
    return true;
}
