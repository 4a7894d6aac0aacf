#include "codec/BoardFrame.h"

#include <algorithm>
#include <utility>

namespace {

constexpr uint32_t kSyncWord = 0x5555;
constexpr size_t kFrameHeaderBytes = 4;
constexpr int kChannelShift = 12;
constexpr uint32_t kReceivedLengthMask = 0x3FF;

}  // namespace

std::vector<uint8_t> BoardFrame(size_t channel, std::span<const uint8_t> packet) {
    const size_t head = (channel << kChannelShift | packet.size()) << 16 | kSyncWord;
    std::vector<uint8_t> frame(kFrameHeaderBytes + packet.size());
    for (size_t i = 0; i < kFrameHeaderBytes; ++i) {
        frame[i] = static_cast<uint8_t>(head >> 8 * i);
    }
    std::ranges::copy(packet, frame.begin() + kFrameHeaderBytes);
    return frame;
}

BoardStreamParser::BoardStreamParser(Handler handler) : handler_(std::move(handler)) {}

void BoardStreamParser::Feed(std::span<const uint8_t> piece) {
    for (const uint8_t byte : piece) {
        if (expected_ == 0) {
            LookForHeader(byte);
            continue;
        }
        payload_[filled_++] = byte;
        if (filled_ == expected_) {
            expected_ = 0;
            handler_(channel_, std::span(payload_).first(filled_));
        }
    }
}

void BoardStreamParser::LookForHeader(uint8_t byte) {
    window_ = window_ >> 8 | uint32_t{byte} << 24;
    if ((window_ & 0xFFFF) != kSyncWord) {
        return;
    }
    const uint32_t header = std::exchange(window_, 0) >> 16;
    const size_t length = header & kReceivedLengthMask;
    channel_ = header >> kChannelShift;
    expected_ = length + length % 2;
    filled_ = 0;
}
