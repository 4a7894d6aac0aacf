#include "codec/manager/CodecBoard.h"

#include <cstring>
#include <utility>

namespace {

constexpr uint8_t kRun[] = {0, 0, 0, 0};
constexpr uint8_t kStop[] = {1, 0, 0, 0};

constexpr uint8_t kInformationQuery[] = {0, 0};
constexpr size_t kInformationBytes = 256;
constexpr size_t kChannelMaskOffset = 6;
constexpr size_t kSerialOffset = 8;

constexpr size_t kReadBytes = 512;

}  // namespace

CodecBoard::CodecBoard(std::unique_ptr<BoardDevice> device, std::span<const uint8_t> fpgaImage,
                       Event& failure)
    : device_(std::move(device)), failure_(failure) {
    if (!Start(fpgaImage)) {
        Stop();
    }
}

CodecBoard::~CodecBoard() {
    Stop();
}

CodecChannel* CodecBoard::TakeChannel() {
    if (freeChannels_.empty()) {
        return nullptr;
    }
    CodecChannel* channel = freeChannels_.front();
    freeChannels_.erase(freeChannels_.begin());
    return channel;
}

bool CodecBoard::Start(std::span<const uint8_t> fpgaImage) {
    const std::span transfer(const_cast<uint8_t*>(fpgaImage.data()), fpgaImage.size());
    uint8_t information[kInformationBytes] = {};
    if (fpgaImage.empty() || !device_->Control(BoardRequest::LoadFpga, {}, transfer) ||
        !device_->Control(BoardRequest::RunOrStop, kRun, {}) ||
        !device_->Control(BoardRequest::GetInformation, kInformationQuery, information)) {
        return false;
    }

    uint16_t channelMask = 0;
    std::memcpy(&channelMask, information + kChannelMaskOffset, sizeof channelMask);
    std::memcpy(serial_.data(), information + kSerialOffset, serial_.size());
    for (size_t index = 0; index < channels_.size(); ++index) {
        if (channelMask >> index & 1) {
            channels_[index] = std::make_unique<CodecChannel>(*device_, index, serial_);
            GiveBack(*channels_[index]);
        }
    }
    reader_ = std::thread(&CodecBoard::ReaderThread, this);
    return true;
}

void CodecBoard::Stop() {
    if (reader_.joinable()) {
        stop_.Set();
        reader_.join();
    }
    freeChannels_.clear();
    channels_ = {};
    if (device_) {
        device_->Control(BoardRequest::RunOrStop, kStop, {});
        device_.reset();
    }
}

void CodecBoard::ReaderThread() {
    BoardStreamParser parser([this](size_t channel, std::span<const uint8_t> payload) {
        if (channels_[channel]) {
            channels_[channel]->Receive(payload);
        }
    });
    uint8_t buffer[kReadBytes];
    while (const std::optional<size_t> size = device_->Read(buffer, stop_.Get())) {
        parser.Feed({buffer, *size});
    }
    failed_ = true;
    failure_.Set();
}
