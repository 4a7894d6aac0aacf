// One end of a connection, without the socket: cuts the received bytes into frames for three handlers, and
// keeps the frames that wait to be sent. It has no lock of its own.
#pragma once

#include <deque>
#include <optional>

#include "netmode/Frame.h"

// A whole frame that waits. It names no receiver, because the queue is emptied with its connection.
using NxoQueuedFrame = NxoBytes;

class FNxoBaseClient {
public:
    // All that a peer who has stopped reading can cost.
    static constexpr size_t kMaxQueuedFrames = 100;

    FNxoBaseClient(const FNxoBaseClient&) = delete;
    FNxoBaseClient& operator=(const FNxoBaseClient&) = delete;

protected:
    FNxoBaseClient() = default;
    ~FNxoBaseClient() = default;

    // Each returns whether to keep the connection. The payload lasts for the call.
    virtual bool OnHello(NxoByteView payload, uint16_t peerId) = 0;
    virtual bool OnData(NxoByteView payload, uint16_t peerId) = 0;
    virtual bool OnEnd(NxoByteView payload, uint16_t peerId) = 0;

    // Hands out every frame that `received` completes, and returns whether to keep the connection.
    // The last handler's answer counts, and frames of unknown types alone do not keep it. An unfinished frame
    // does, and so does a wrong CRC, which costs all the bytes behind it. An impossible length never does.
    bool ParseReceived(NxoByteView received, uint16_t peerId);
    // Forgets an unfinished frame.
    void ClearPending() { pending_.clear(); }

    // False when the frame is dropped: it is empty or too long, or the queue is full.
    bool PushFrame(NxoQueuedFrame frame);
    std::optional<NxoQueuedFrame> PopFrame();
    bool HasQueuedFrames() const { return !queue_.empty(); }
    void ClearQueue() { queue_.clear(); }

private:
    // Advances `rest` past what it has dealt with.
    bool TakeFrames(NxoByteView& rest, uint16_t peerId);
    std::optional<bool> Dispatch(NxoFrameType type, NxoByteView payload, uint16_t peerId);

    NxoBytes pending_;
    std::deque<NxoQueuedFrame> queue_;
};
