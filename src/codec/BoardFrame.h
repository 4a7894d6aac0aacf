// The byte stream of a multi-channel board, in which every packet is framed with its channel's number.
//
//   0x55 | 0x55 | header (16 bits, little-endian: channel in bits 12 to 15, length below) | packet
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

inline constexpr size_t kBoardChannelSlots = 16;

// A frame for the board. An empty packet gives the header-only frame that wakes a channel.
std::vector<uint8_t> BoardFrame(size_t channel, std::span<const uint8_t> packet);

// Finds the frames that a board sends, in pieces of any size.
class BoardStreamParser {
public:
    // The payload is valid during the call. The board pads it to an even length, and the pad is included.
    using Handler = std::function<void(size_t channel, std::span<const uint8_t> payload)>;

    explicit BoardStreamParser(Handler handler);

    void Feed(std::span<const uint8_t> piece);

private:
    void LookForHeader(uint8_t byte);

    Handler handler_;
    uint32_t window_ = 0;  // the last four bytes outside a frame, the oldest lowest
    size_t channel_ = 0;
    size_t expected_ = 0;  // 0 between frames
    size_t filled_ = 0;
    std::array<uint8_t, 1024> payload_{};
};
