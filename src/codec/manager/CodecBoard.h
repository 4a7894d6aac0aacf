// A multi-channel board, with the thread that hands its answers to its channels. All else is for the
// manager's main thread.
#pragma once

#include <array>
#include <atomic>
#include <thread>
#include <vector>

#include "codec/BoardFrame.h"
#include "codec/manager/CodecChannel.h"
#include "codec/win32/Event.h"

class CodecBoard {
public:
    // A board that does not start is left closed and without channels. One that fails later sets `failure`.
    CodecBoard(std::unique_ptr<BoardDevice> device, std::span<const uint8_t> fpgaImage, Event& failure);
    // Every channel must have been given back.
    ~CodecBoard();

    bool HasFailed() const { return failed_; }

    // The channel that has been free longest, or null.
    CodecChannel* TakeChannel();
    void GiveBack(CodecChannel& channel) { freeChannels_.push_back(&channel); }

private:
    bool Start(std::span<const uint8_t> fpgaImage);
    void Stop();
    void ReaderThread();

    std::unique_ptr<BoardDevice> device_;
    Event& failure_;
    BoardSerial serial_ = {'0', '0', 'A', '0', '0', '0', '0', '0'};
    std::array<std::unique_ptr<CodecChannel>, kBoardChannelSlots> channels_;
    std::vector<CodecChannel*> freeChannels_;

    std::atomic<bool> failed_ = false;
    Event stop_{Event::Kind::ManualReset};
    std::thread reader_;
};
