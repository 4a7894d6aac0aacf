#include "netmode/Frame.h"

#include <array>

namespace {

constexpr std::array<uint16_t, 256> kCrcOfByte = [] {
    constexpr unsigned kPolynomial = 0xA001;
    std::array<uint16_t, 256> table{};
    for (unsigned byte = 0; byte < table.size(); ++byte) {
        unsigned crc = byte << 8;
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 0x8000) != 0 ? (crc << 1) ^ kPolynomial : crc << 1;
        }
        table[byte] = static_cast<uint16_t>(crc);
    }
    return table;
}();

}  // namespace

uint16_t NxoCrc16(NxoByteView bytes) {
    uint16_t crc = 0;
    for (const uint8_t byte : bytes) {
        crc = static_cast<uint16_t>((crc << 8) ^ kCrcOfByte[(crc >> 8) ^ byte]);
    }
    return crc;
}

NxoBytes NxoBuildFrame(NxoFrameType type, NxoByteView payload) {
    if (payload.size() > kNxoMaxFramedPayloadBytes) {
        return {};
    }
    NxoBytes frame;
    frame.reserve(payload.size() + kNxoFrameOverheadBytes);
    frame.push_back(static_cast<uint8_t>(type));
    NxoAppendBE16(frame, static_cast<uint16_t>(payload.size()));
    frame.insert(frame.end(), payload.begin(), payload.end());
    NxoAppendBE16(frame, NxoCrc16(payload));
    return frame;
}

void NxoAppendBE16(NxoBytes& bytes, uint16_t value) {
    bytes.push_back(static_cast<uint8_t>(value >> 8));
    bytes.push_back(static_cast<uint8_t>(value));
}

void NxoAppendBE32(NxoBytes& bytes, uint32_t value) {
    NxoAppendBE16(bytes, static_cast<uint16_t>(value >> 16));
    NxoAppendBE16(bytes, static_cast<uint16_t>(value));
}

uint16_t NxoReadBE16(NxoByteView bytes, size_t offset) {
    return static_cast<uint16_t>(bytes[offset] << 8 | bytes[offset + 1]);
}

uint32_t NxoReadBE32(NxoByteView bytes, size_t offset) {
    return uint32_t{NxoReadBE16(bytes, offset)} << 16 | NxoReadBE16(bytes, offset + 2);
}
