// All that the manager knows of the board driver. The build chooses who implements it: BoardDriver.cpp in the
// shipped library, a simulation in the tests' one.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

enum class BoardRequest : DWORD {
    LoadFpga = 0x22280D,        // transfer: the image, which is only read
    RunOrStop = 0x222808,       // input: 32 bits, 0 to run and 1 to stop
    GetInformation = 0x222816,  // input: two zero bytes; transfer: receives 256 bytes
};

// An open board. One thread may read while several write.
class BoardDevice {
public:
    virtual ~BoardDevice() = default;

    virtual bool Control(BoardRequest request, std::span<const uint8_t> input,
                         std::span<uint8_t> transfer) = 0;

    // Both block until they are done or the manual-reset event `stop` is set, which makes them fail.
    virtual std::optional<size_t> Read(std::span<uint8_t> buffer, HANDLE stop) = 0;
    virtual bool Write(std::span<const uint8_t> bytes, HANDLE stop) = 0;
};

using BoardDevices = std::vector<std::unique_ptr<BoardDevice>>;

// Every board of the machine that no other process has open.
BoardDevices OpenBoardDevices();
