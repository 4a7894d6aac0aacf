#include "codec/manager/ManagerSession.h"

#include <utility>

#include "codec/win32/OverlappedIo.h"

namespace {

constexpr DWORD kWriteTimeoutMs = 1000;
constexpr size_t kLongestMessageBytes = 1024;

}  // namespace

void SendStatus(HANDLE pipe, ManagerStatus status) {
    const uint8_t message[] = {static_cast<uint8_t>(status)};
    WriteOverlapped(pipe, message, {.timeoutMs = kWriteTimeoutMs});
}

ManagerSession::ManagerSession(UniqueHandle& pipe, CodecBoard& board, CodecChannel& channel,
                               DWORD silenceLimitMs, Event& ending)
    : board_(board),
      channel_(channel),
      silenceLimitMs_(silenceLimitMs),
      ending_(ending),
      pipe_(std::move(pipe)) {
    try {
        reader_ = std::thread(&ManagerSession::ReaderThread, this);
    } catch (...) {
        pipe = std::move(pipe_);
        throw;
    }
}

ManagerSession::~ManagerSession() {
    stop_.Set();
    reader_.join();
    board_.GiveBack(channel_);
}

bool ManagerSession::IsOver() const {
    // A client that reconnects can be back before the reader has noticed that it left, and needs its channel.
    return ended_ || !PeekNamedPipe(pipe_.Get(), nullptr, 0, nullptr, nullptr, nullptr);
}

void ManagerSession::ReaderThread() {
    try {
        ServeClient();
    } catch (const std::bad_alloc&) {
        // This client is dropped, and the others go on.
    }
    stop_.Set();  // unbinding waits for the board's thread, which may be writing to this client
    channel_.Bind(nullptr);
    ended_ = true;
    ending_.Set();
}

void ManagerSession::ServeClient() {
    if (!channel_.Initialise(stop_.Get())) {
        SendStatus(pipe_.Get(), ManagerStatus::BindingFailed);
        return;
    }
    // Bound only now, so that nothing from the board gets ahead of the status.
    SendStatus(pipe_.Get(), ManagerStatus::Accepted);
    channel_.Bind(this);

    uint8_t buffer[kLongestMessageBytes];
    for (;;) {
        const IoResult read = ReadOverlapped(pipe_.Get(), buffer, {stop_.Get(), silenceLimitMs_});
        if (!read.Succeeded()) {
            return;
        }
        HandleMessage({buffer, read.bytes});
    }
}

void ManagerSession::HandleMessage(std::span<const uint8_t> message) {
    if (message.size() < 2) {
        return;
    }
    const PipeMessageKind kind{message[0]};
    if (kind == PipeMessageKind::Audio) {
        channel_.SendVoice(message.subspan(1), stop_.Get());
    } else if (kind == PipeMessageKind::Mode) {
        channel_.SendMode(VocoderMode{message[1]}, stop_.Get());
    }
}

void ManagerSession::Deliver(std::span<const uint8_t> message) {
    WriteOverlapped(pipe_.Get(), message, {stop_.Get(), kWriteTimeoutMs});
}
