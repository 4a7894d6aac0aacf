// The port to a channel of a multi-channel board, through the codec manager process. It starts the manager
// when none runs. A broken pipe only ends its threads: the engine notices that the mode answers stay away.
#pragma once

#include <string>
#include <thread>

#include "codec/CodecPort.h"
#include "codec/win32/Event.h"
#include "foundation/UniqueHandle.h"

class CodecPipeClient final : public CodecPort {
public:
    // `libraryFolder` holds the sigdec.dll that is to be run as the manager; empty when it is not known.
    explicit CodecPipeClient(std::string libraryFolder);
    ~CodecPipeClient() override;

    // Holds the caller for up to 3 s.
    bool Connect();

    bool Open() override { return Connect(); }
    void Close() override;
    void Wake() override { work_.Set(); }

private:
    bool OpenPipe();
    bool StartManager() const;
    bool IsAccepted();
    bool StartThreads();

    void WriterThread();
    void ReaderThread();
    void HandleMessage(std::span<const uint8_t> message);
    void StopWriterAndClosePipe();

    const std::string libraryFolder_;
    Event work_{Event::Kind::AutoReset};
    Event stop_{Event::Kind::ManualReset};

    // The reader tidies up after itself, so `pipe_` and `writer_` are its own until it has been joined.
    UniqueHandle pipe_;
    std::thread writer_;
    std::thread reader_;
};
