// A multi-channel board and its driver, with a simulated vocoder on each channel. Any thread may use it.
#pragma once

#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

#include "codec/manager/BoardDevice.h"
#include "codec/win32/Event.h"
#include "vocoder/SimulatedVocoder.h"

class SimulatedBoard {
public:
    // The only upload that it accepts.
    static constexpr std::string_view kImage = "no FPGA image";

    SimulatedBoard(uint16_t channelMask, std::string serial);

    // The board must outlive the device.
    std::unique_ptr<BoardDevice> Open();

    // Every read and request fails from now on.
    void Unplug();
    // Writes hang from now on, until they are cancelled.
    void StallWrites();
    // As if the channel had sent it.
    void Inject(size_t channel, std::span<const uint8_t> packet);

    struct Report {
        bool isOpen = false;
        bool isRunning = false;
        int stalledWrites = 0;
        int faults = 0;  // requests, frames and packets that were wrong or out of order
        std::vector<size_t> wokenChannels;
    };
    Report GetReport();

private:
    class Device;

    bool Control(BoardRequest request, std::span<const uint8_t> input, std::span<uint8_t> transfer);
    std::optional<size_t> Read(std::span<uint8_t> buffer, HANDLE stop);
    bool Write(std::span<const uint8_t> frame, HANDLE stop);
    void Close();

    // These need the lock.
    bool Obey(BoardRequest request, std::span<const uint8_t> input, std::span<uint8_t> transfer);
    bool TakeFrame(std::span<const uint8_t> frame);
    void SendFrame(size_t channel, std::span<const uint8_t> packet);

    const uint16_t channelMask_;
    const std::string serial_;

    std::mutex mutex_;
    Report report_;
    bool plugged_ = true;
    bool configured_ = false;
    bool stalled_ = false;
    std::map<size_t, SimulatedVocoder> vocoders_;  // of the channels that have had their header-only frame
    std::deque<uint8_t> output_;
    Event changed_{Event::Kind::AutoReset};
};
