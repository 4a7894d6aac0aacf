// One client of the manager: its pipe, the channel it borrows, and the thread that reads its messages.
#pragma once

#include <atomic>
#include <thread>

#include "codec/manager/CodecBoard.h"
#include "foundation/UniqueHandle.h"

void SendStatus(HANDLE pipe, ManagerStatus status);

// Created and destroyed by the manager's main thread. The board must outlive it.
class ManagerSession final : private ChannelClient {
public:
    // Takes over the pipe and the channel, unless it throws. Sets `ending` when the client has left, or has
    // sent nothing for `silenceLimitMs`.
    ManagerSession(UniqueHandle& pipe, CodecBoard& board, CodecChannel& channel, DWORD silenceLimitMs,
                   Event& ending);
    ~ManagerSession();

    bool IsOver() const;
    const CodecBoard& Board() const { return board_; }

private:
    void ReaderThread();
    void ServeClient();
    void HandleMessage(std::span<const uint8_t> message);
    void Deliver(std::span<const uint8_t> message) override;

    CodecBoard& board_;
    CodecChannel& channel_;
    const DWORD silenceLimitMs_;
    Event& ending_;

    std::atomic<bool> ended_ = false;
    Event stop_{Event::Kind::ManualReset};  // cancels all I/O on this client's behalf, the board's too
    UniqueHandle pipe_;
    std::thread reader_;
};
