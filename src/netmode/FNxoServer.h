// Serves this plug-in to one networking client at a time. One worker thread both listens and talks.
// Start, StopAndWait and the destructor belong to the UI thread. Any thread may call the rest, with any lock
// held, and none of it waits for the network. The owner sees to it that no such call meets the destructor.
#pragma once

#include "netmode/INxoUser.h"
#include "netmode/NxoEndpoint.h"

class FNxoServer final : private NxoEndpoint {
public:
    // A connection that has not said hello by then is closed, so that it holds the one place no longer.
    static constexpr std::chrono::seconds kHelloLimit{10};

    explicit FNxoServer(INxoUser& bridge) : NxoEndpoint("NxoServer"), bridge_(bridge) {}
    ~FNxoServer() { StopAndWait(); }

    // The dialog is not owned, and may be null. Once this returns, the one before is called no more.
    void LinkDialog(INxoServerObserver* dialog);

    // Listens on every local IPv4 address. Does nothing until an earlier run has logged "Server closed".
    void Start(uint16_t port);
    // Drops what is queued, sends "End" and closes. The client is removed without a log line of its own.
    void Stop();
    // Unlinks the dialog, stops, and joins the worker, so hold no lock that INxoUser::OnMessage takes. That
    // is quick, but for a second if the client has stopped reading.
    void StopAndWait();

    // Sends "End" behind what is queued. A client that does not close within a second is cut off.
    void Kick(uint16_t clientId);

    // Queues a frame from NxoBuildFrame. It is dropped before the client's hello has been answered, after
    // Kick or Stop, and when the queue cannot take it.
    void Send(NxoBytes frame);

    // True from the moment a connection is accepted, and so during every INxoUser::OnMessage.
    bool HasClient() const;
    NxoStats GetClientStats(uint16_t clientId) const;

private:
    struct Client {
        std::string address;
        uint16_t id;           // its TCP port
        bool greeted = false;  // its hello was sound; until then nothing it sends is obeyed

        std::string Text() const { return address + ":" + NxoPortText(id); }
    };

    void ThreadMain() override;
    void EndWorker() override;
    INxoObserver* Observer() const override { return dialog_; }
    bool OnHello(NxoByteView payload, uint16_t peerId) override;
    bool OnData(NxoByteView payload, uint16_t peerId) override;
    bool OnEnd(NxoByteView payload, uint16_t peerId) override;

    // Until the server stops or the listener fails.
    void AcceptMain(const WatchedSocket& listener);
    // Until the server stops or any socket fails. False when that was the listener.
    bool IoMain(const WatchedSocket& listener);
    bool Accept(const WatchedSocket& listener);
    void CloseClient();
    // With the lock held.
    bool IsClient(uint16_t clientId) const { return client_ && client_->id == clientId; }
    void SendTo(NxoBytes frame, uint16_t clientId);

    INxoUser& bridge_;
    uint16_t port_ = 0;  // the worker's while it runs

    // Under the lock. Only the worker changes the client, and so may read it without.
    INxoServerObserver* dialog_ = nullptr;
    bool running_ = false;
    std::optional<Client> client_;
};
