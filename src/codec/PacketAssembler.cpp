#include "codec/PacketAssembler.h"

#include <utility>

#include "codec/CodecPacket.h"

PacketAssembler::PacketAssembler(AfterOversize afterOversize, Handler handler)
    : afterOversize_(afterOversize), handler_(std::move(handler)) {}

void PacketAssembler::Feed(std::span<const uint8_t> piece) {
    for (const uint8_t byte : piece) {
        if (filled_ == 0 && byte != kPacketStart) {
            continue;
        }
        packet_[filled_++] = byte;
        if (filled_ < kPacketHeaderBytes) {
            continue;
        }

        const size_t size = PacketSize(packet_);
        if (size > packet_.size()) {
            filled_ = 0;
            if (afterOversize_ == AfterOversize::DropPiece) {
                return;
            }
        } else if (filled_ == size) {
            filled_ = 0;
            handler_(std::span(packet_).first(size));
        }
    }
}
