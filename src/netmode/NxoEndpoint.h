// All that the client and the server share: a worker thread that moves frames over one connection at a time,
// and the orderly end of both.
//
// Only the worker touches a socket. Other threads leave frames and requests under the lock, and wake it.
// The lock is never held across I/O, a wait or INxoUser, and only the observer is called under it. It thus
// comes last in every lock order, and no peer can hold up a thread that takes it.
#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "foundation/TmyCriticalSection.h"
#include "netmode/FNxoBaseClient.h"
#include "netmode/NxoIoContext.h"
#include "netmode/NxoObservers.h"

// All zero without a connection.
struct NxoStats {
    uint64_t bytesSent = 0;
    uint64_t bytesReceived = 0;
    uint64_t startSeconds = 0;  // TmyTime::SecondsSince2000 at the hello
};

class NxoEndpoint : protected FNxoBaseClient {
protected:
    enum class Outcome {
        Continue,
        Interrupted,  // the caller's own event is set, and the connection has nothing to tell
        Ended,        // by the peer, a handler, SendEnd's time limit or RequestStop
        Failed,       // by a socket error, which has been logged
    };

    explicit NxoEndpoint(const char* lockName) : lock_(lockName) {}
    // The derived class has joined the worker.
    ~NxoEndpoint() = default;

    // The worker's life. ThreadMain runs with Winsock started. EndWorker follows, with the lock held, even
    // when ThreadMain has thrown or could not be run.
    virtual void ThreadMain() = 0;
    virtual void EndWorker() = 0;
    // Called with the lock held. May be null.
    virtual INxoObserver* Observer() const = 0;

    // Any thread.
    void Log(const std::string& text);
    void LogSocketError(int error);
    bool Stopping() const { return stopping_; }

    // With the lock held.
    void StartWorker();
    // Queue drops every frame before OpenQueue, and after SendEnd, RequestStop or Detach.
    void OpenQueue() { queueOpen_ = !stopping_; }
    void Queue(NxoQueuedFrame frame);
    // Asks the peer to close the connection, and ends it after kFarewellLimit if the peer has not.
    void SendEnd();
    // Drops what is queued. Exchange reports Ended once "End", if any, has gone, or after kFarewellLimit.
    void RequestStop(bool sendEnd);
    void MarkStart();
    // For the worker's connection: Exchange reports Ended once `limit` has passed, unless LiftLimit or
    // Detach comes first.
    void LimitConnection(std::chrono::milliseconds limit);
    void LiftLimit() { limitDeadline_.reset(); }

    // Without the lock. Not for the worker itself.
    void JoinWorker();

    // The worker's own.
    void Attach(UniqueSocket socket, uint16_t peerId);
    // Closes the connection and forgets all that it left behind.
    void Detach();
    // Starts the I/O that is due, waits for anything to happen, and deals with it. It needs no connection.
    Outcome Exchange(HANDLE interruption = nullptr);
    // False when the time runs out or a stop is requested first.
    bool WaitUnlessStopped(HANDLE event, std::chrono::milliseconds limit);

    mutable TmyCriticalSection lock_;
    NxoStats stats_;  // under the lock

private:
    using Clock = std::chrono::steady_clock;

    // A peer that has stopped reading must not keep us.
    static constexpr std::chrono::seconds kFarewellLimit{1};

    void RunWorker();
    void ResetConnectionState();
    int StartIo();
    int SendNext();
    // How long Exchange may wait. 0: the connection is over.
    DWORD PatienceMs() const;
    std::optional<Clock::time_point> NextDeadline() const;
    bool CompleteSend();
    bool CompleteReceive();

    UniqueHandle wake_{CreateEventW(nullptr, FALSE, FALSE, nullptr)};
    std::thread worker_;
    std::atomic<bool> stopping_ = false;

    // Under the lock.
    bool queueOpen_ = false;
    std::optional<Clock::time_point> farewellDeadline_;
    std::optional<Clock::time_point> limitDeadline_;

    // The worker's own.
    std::unique_ptr<NxoIoContext> io_;
    uint16_t peerId_ = 0;
};
