// Connects this plug-in to a networking server and keeps the connection, on a worker thread of its own.
// Start and the destructor belong to the UI thread. Any thread may call the rest, with any lock held, and
// none of it waits for the network.
#pragma once

#include <vector>

#include "netmode/INxoUser.h"
#include "netmode/NxoEndpoint.h"

class FNxoClient final : private NxoEndpoint {
public:
    enum class State {
        Connecting = 0,  // from Start until the server's reply
        Connected = 1,
        Idle = 2,
    };

    explicit FNxoClient(INxoUser& sink) : NxoEndpoint("NxoClient"), sink_(sink) {}
    // Unlinks the dialog, stops, and joins the worker, so hold no lock that INxoUser::OnMessage takes. That
    // is quick, but for a second if the server has stopped reading, and for a name lookup that is under way.
    ~FNxoClient();

    // The dialog is not owned, and may be null. Once this returns, the one before is called no more.
    void LinkDialog(INxoClientObserver* dialog);

    // Does nothing unless the client is idle, which after Stop it is only at OnDisconnected.
    void Start(const std::string& host, uint16_t port);
    // Gives up connecting, or drops what is queued, sends "End" and closes.
    void Stop();

    // Queues a frame from NxoBuildFrame. It is dropped when the client is idle or stopping, when it needs
    // a full control that the server has not given, and when the queue cannot take it.
    void Send(NxoBytes frame, bool needsFullControl);
    // Sends the whole filter, or else says in the log that it cannot.
    void SendFilterRules(const std::vector<std::string>& rules, bool enabled);

    // Takes no lock.
    State GetState() const { return state_; }
    NxoStats GetStats() const;

private:
    void ThreadMain() override;
    void EndWorker() override;
    INxoObserver* Observer() const override { return dialog_; }
    bool OnHello(NxoByteView payload, uint16_t peerId) override;
    bool OnData(NxoByteView payload, uint16_t peerId) override;
    bool OnEnd(NxoByteView payload, uint16_t peerId) override;

    NxoBytes BuildHello();
    UniqueSocket Connect();
    UniqueSocket ConnectTo(const sockaddr* address, size_t addressBytes);
    void IoLoop();

    INxoUser& sink_;
    std::atomic<State> state_ = State::Idle;

    // Under the lock.
    INxoClientObserver* dialog_ = nullptr;
    bool master_ = false;

    // The worker's while it runs.
    std::string host_;
    uint16_t port_ = 0;
    std::string serverText_;  // "address:port"
};
