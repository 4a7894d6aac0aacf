// The packets of a vocoder channel: those we send, and the answers we understand.
//
//   0x61 | length (16 bits, big-endian) | type | fields | 0x2F | parity
//
// The length counts the bytes after the type. Answers end with their fields.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>

#include "codec/Vocoder.h"

inline constexpr uint8_t kPacketStart = 0x61;
inline constexpr size_t kPacketHeaderBytes = 4;

enum class PacketType : uint8_t { Control = 0x00, ChannelData = 0x01, Speech = 0x02 };

// The parity is the XOR of the length, the type and the fields. The direct module's includes the 0x2F.
enum class ParityRule { DirectModule, Board };

class CodecPacket {
public:
    static CodecPacket Initialisation(VocoderMode mode, ParityRule rule);
    static CodecPacket ModeRequest(VocoderMode mode, ParityRule rule);
    static CodecPacket Voice(const VoiceFrame& frame, ParityRule rule);

    std::span<const uint8_t> Bytes() const { return std::span(bytes_).first(size_); }

private:
    explicit CodecPacket(PacketType type);
    void Append(std::initializer_list<uint8_t> bytes);
    void AppendModeField(VocoderMode mode);
    void Seal(ParityRule rule);

    std::array<uint8_t, 32> bytes_{};
    size_t size_ = 0;
};

// These two read the header, which the caller must have whole.
size_t PacketSize(std::span<const uint8_t> packet);
PacketType TypeOf(std::span<const uint8_t> packet);

// Whether `bytes` is exactly one answer that accepts every field of the initialisation.
bool IsInitialisationAnswer(std::span<const uint8_t> bytes, VocoderMode mode);

// These two take a whole packet and go by its fields alone, because a board's answers are not told by type.
bool IsModeAnswer(std::span<const uint8_t> packet);
std::optional<PcmBuffer> ReadSpeech(std::span<const uint8_t> packet);
