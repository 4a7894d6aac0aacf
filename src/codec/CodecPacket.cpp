#include "codec/CodecPacket.h"

#include <algorithm>
#include <functional>
#include <numeric>

namespace {

constexpr uint8_t kSpeechField = 0x00;
constexpr uint8_t kRateIndexField = 0x09;
constexpr uint8_t kRateWordsField = 0x0A;
constexpr uint8_t kParityField = 0x2F;
constexpr size_t kTrailerBytes = 2;

}  // namespace

CodecPacket CodecPacket::Initialisation(VocoderMode mode, ParityRule rule) {
    CodecPacket packet(PacketType::Control);
    packet.Append({0x10, 0x00, 0x32, 0x00, 0x40, 0x0B, 0x07});
    packet.AppendModeField(mode);
    packet.Append({0x05, 0x18, 0x40});
    packet.Seal(rule);
    return packet;
}

CodecPacket CodecPacket::ModeRequest(VocoderMode mode, ParityRule rule) {
    CodecPacket packet(PacketType::Control);
    packet.AppendModeField(mode);
    packet.Seal(rule);
    return packet;
}

CodecPacket CodecPacket::Voice(const VoiceFrame& frame, ParityRule rule) {
    CodecPacket packet(PacketType::ChannelData);
    packet.Append({0x01, kVoiceFrameBytes * 8});
    for (const uint8_t byte : frame) {
        packet.Append({byte});
    }
    packet.Append({0x03, kPcmFrameSamples, 0x02, 0x00, 0x00});
    packet.Seal(rule);
    return packet;
}

CodecPacket::CodecPacket(PacketType type) {
    Append({kPacketStart, 0, 0, static_cast<uint8_t>(type)});
}

void CodecPacket::Append(std::initializer_list<uint8_t> bytes) {
    for (const uint8_t byte : bytes) {
        bytes_.at(size_++) = byte;
    }
}

void CodecPacket::AppendModeField(VocoderMode mode) {
    if (mode == VocoderMode::RateWords) {
        Append({kRateWordsField, 0x01, 0x30, 0x07, 0x63, 0x40, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x48});
    } else {
        Append({kRateIndexField, 0x21});
    }
}

void CodecPacket::Seal(ParityRule rule) {
    const size_t length = size_ - kPacketHeaderBytes + kTrailerBytes;
    bytes_[1] = static_cast<uint8_t>(length >> 8);
    bytes_[2] = static_cast<uint8_t>(length);

    const auto covered = Bytes().subspan(1);
    const uint8_t seed = rule == ParityRule::DirectModule ? kParityField : 0;
    Append({kParityField, std::accumulate(covered.begin(), covered.end(), seed, std::bit_xor<uint8_t>())});
}

size_t PacketSize(std::span<const uint8_t> packet) {
    return kPacketHeaderBytes + (size_t{packet[1]} << 8 | packet[2]);
}

PacketType TypeOf(std::span<const uint8_t> packet) {
    return static_cast<PacketType>(packet[3]);
}

bool IsInitialisationAnswer(std::span<const uint8_t> bytes, VocoderMode mode) {
    // Each field comes back as its identifier and a status of 0.
    const uint8_t modeField = mode == VocoderMode::RateWords ? kRateWordsField : kRateIndexField;
    const uint8_t accepted[] = {0x10, 0, 0x32, 0, 0x40, 0, 0x0B, 0, modeField, 0};
    return bytes.size() >= kPacketHeaderBytes + std::size(accepted) && bytes[0] == kPacketStart &&
           bytes.size() == PacketSize(bytes) && TypeOf(bytes) == PacketType::Control &&
           std::ranges::equal(accepted, bytes.subspan(kPacketHeaderBytes, std::size(accepted)));
}

bool IsModeAnswer(std::span<const uint8_t> packet) {
    const auto fields = packet.subspan(kPacketHeaderBytes);
    return fields.size() == 2 && (fields[0] == kRateIndexField || fields[0] == kRateWordsField);
}

std::optional<PcmBuffer> ReadSpeech(std::span<const uint8_t> packet) {
    const auto fields = packet.subspan(kPacketHeaderBytes);
    if (fields.size() < 2 + sizeof(PcmBuffer) || fields[0] != kSpeechField || fields[1] != kPcmFrameSamples) {
        return std::nullopt;
    }
    const auto bigEndian = fields.subspan(2);
    PcmBuffer samples;
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = static_cast<int16_t>(bigEndian[2 * i] << 8 | bigEndian[2 * i + 1]);
    }
    return samples;
}
