// The port to a single-channel vocoder module behind an FTDI USB bridge. Losing the module only ends its
// thread: the engine notices that the mode answers stay away.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "codec/CodecPort.h"
#include "codec/win32/Event.h"
#include "codec/win32/FtdiDevice.h"

class PacketAssembler;

class FtdiCodec final : public CodecPort {
public:
    // `libraryFolder` holds ftlink.dll; empty when it is not known.
    explicit FtdiCodec(std::string libraryFolder);
    ~FtdiCodec() override;

    bool Open() override;
    void Close() override;
    void Wake() override { work_.Set(); }

private:
    bool Initialise(FtdiDevice& device) const;
    bool StartThread(std::unique_ptr<FtdiDevice> device);

    // The I/O thread owns the device, and so closes it whichever way it ends.
    void IoThread(std::unique_ptr<FtdiDevice> device);
    void SendNext(FtdiDevice& device);
    bool Receive(FtdiDevice& device, PacketAssembler& assembler);
    void HandlePacket(std::span<const uint8_t> packet);

    const std::string libraryFolder_;
    std::optional<FtdiDriver> driver_;
    Event work_{Event::Kind::AutoReset};  // set by the engine, and by the driver when bytes arrive
    Event stop_{Event::Kind::ManualReset};
    std::thread thread_;
};
