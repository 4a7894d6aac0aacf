// Finds a vocoder channel's packets in a byte stream that arrives in pieces of any size.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>

class PacketAssembler {
public:
    // What becomes of the rest of a piece after a header whose packet could not fit.
    enum class AfterOversize { KeepLooking, DropPiece };

    // The packet, header included, is valid during the call.
    using Handler = std::function<void(std::span<const uint8_t> packet)>;

    PacketAssembler(AfterOversize afterOversize, Handler handler);

    void Feed(std::span<const uint8_t> piece);

private:
    AfterOversize afterOversize_;
    Handler handler_;
    std::array<uint8_t, 1024> packet_{};
    size_t filled_ = 0;
};
