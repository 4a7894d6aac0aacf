// An open FTDI bridge, used as the serial line to a vocoder module. One thread at a time may use it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "codec/win32/FtdiDriver.h"

class FtdiDevice {
public:
    struct Candidate {
        DWORD location;
        std::string serial;
    };

    // The attached devices that have the module's USB ID.
    static std::vector<Candidate> FindModules(const FtdiDriver& driver);
    // Null on failure. `driver` must outlive the device.
    static std::unique_ptr<FtdiDevice> Open(const FtdiDriver& driver, DWORD location);

    FtdiDevice(const FtdiDevice&) = delete;
    FtdiDevice& operator=(const FtdiDevice&) = delete;
    ~FtdiDevice();

    bool ConfigureLine();
    // Whether the bridge's spare pins are wired as in the module.
    bool PassesPinCheck();
    // The driver sets `event` when bytes arrive, until the device is closed.
    bool NotifyOnReceive(HANDLE event);

    // Nothing when the device is gone.
    std::optional<size_t> WaitingBytes();
    // The part of `buffer` that was filled, empty on failure. Blocks if asked for more than is waiting.
    std::span<uint8_t> Read(std::span<uint8_t> buffer);
    bool Write(std::span<const uint8_t> bytes);

private:
    FtdiDevice(const FtdiDriver& driver, FtHandle handle) : driver_(driver), handle_(handle) {}

    const FtdiDriver& driver_;
    const FtHandle handle_;
};
