// Either end of the manager's pipe, worked by hand.
#pragma once

#include <vector>

#include "codec/win32/OverlappedIo.h"
#include "foundation/UniqueHandle.h"
#include "support/WaitFor.h"

using Bytes = std::vector<uint8_t>;

class PipeEnd {
public:
    static PipeEnd Listen() {
        return PipeEnd(CreateNamedPipeA(kName, PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED,
                                        PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE, PIPE_UNLIMITED_INSTANCES,
                                        4096, 4096, 0, nullptr));
    }

    static PipeEnd Connect() {
        HANDLE pipe = INVALID_HANDLE_VALUE;
        (void)WaitFor([&] {
            pipe = CreateFileA(kName, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                               FILE_FLAG_OVERLAPPED, nullptr);
            return pipe != INVALID_HANDLE_VALUE;
        });
        DWORD mode = PIPE_READMODE_MESSAGE;
        SetNamedPipeHandleState(pipe, &mode, nullptr, nullptr);
        return PipeEnd(pipe);
    }

    void AwaitClient() {
        RunOverlapped(pipe_.Get(), kLimit, [&](OVERLAPPED* io) { return ConnectNamedPipe(pipe_.Get(), io); });
    }

    bool Write(const Bytes& message) { return WriteOverlapped(pipe_.Get(), message, kLimit).Succeeded(); }

    // Empty on failure.
    Bytes Read() {
        Bytes message(1024);
        message.resize(ReadOverlapped(pipe_.Get(), message, kLimit).bytes);
        return message;
    }

    // Reads until the other end closes. False if it does not.
    bool IsDropped() {
        while (!Read().empty()) {
        }
        return !PeekNamedPipe(pipe_.Get(), nullptr, 0, nullptr, nullptr, nullptr);
    }

    void Close() { pipe_.Reset(); }

private:
    static constexpr char kName[] = R"(\\.\pipe\P25BManager)";
    static constexpr IoLimit kLimit{.timeoutMs = std::chrono::milliseconds(kPatience).count()};

    explicit PipeEnd(HANDLE pipe) : pipe_(pipe) {}

    UniqueHandle pipe_;
};
