// The frame in which everything crosses a connection. Its numbers are big-endian:
//
//     u8 type | u16 payload length | payload | u16 CRC of the payload alone
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

using NxoBytes = std::vector<uint8_t>;
using NxoByteView = std::span<const uint8_t>;

enum class NxoFrameType : uint8_t {
    Hello = 1,  // the client's hello, or the server's reply to it
    Data = 2,   // one remote-control message
    End = 3,    // "End", from the side that wants the connection closed
};

inline constexpr size_t kNxoHeaderBytes = 3;
inline constexpr size_t kNxoFrameOverheadBytes = kNxoHeaderBytes + 2;

// The longest payloads that are taken from a peer, framed, and queued for a peer.
inline constexpr size_t kNxoMaxReceivedPayloadBytes = 16380;
inline constexpr size_t kNxoMaxFramedPayloadBytes = 16378;
inline constexpr size_t kNxoMaxSentPayloadBytes = 16374;

// Polynomial 0xA001, most significant bit first, from 0. This is not the common reflected CRC-16, which
// shifts the same constant the other way.
uint16_t NxoCrc16(NxoByteView bytes);

// Empty when the payload is too long to frame.
NxoBytes NxoBuildFrame(NxoFrameType type, NxoByteView payload);

void NxoAppendBE16(NxoBytes& bytes, uint16_t value);
void NxoAppendBE32(NxoBytes& bytes, uint32_t value);
// The caller has checked that `bytes` is long enough.
uint16_t NxoReadBE16(NxoByteView bytes, size_t offset);
uint32_t NxoReadBE32(NxoByteView bytes, size_t offset);
