/*
 * Answers vocoder packets by building the one right packet for each case, parity included, and
 * comparing it whole with what came. An initialisation packet sets initialised_, and from then on
 * a mode request gets a short acknowledgement and a voice packet gets its frame's trace as speech.
 * Whatever fits no case yields an empty answer, which is counted as a fault.
 */
#include "vocoder/SimulatedVocoder.h"

#include <algorithm>
#include <iterator>

namespace {

using Bytes = std::vector<uint8_t>;

constexpr uint8_t kControl = 0x00;
constexpr uint8_t kChannelData = 0x01;
constexpr uint8_t kSpeech = 0x02;

Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes joined;
    for (const Bytes& part : parts) {
        std::ranges::copy(part, std::back_inserter(joined));
    }
    return joined;
}

Bytes Packet(uint8_t type, const Bytes& body) {
    return Join(
        {{0x61, static_cast<uint8_t>(body.size() >> 8), static_cast<uint8_t>(body.size()), type}, body});
}

Bytes SpeechPacket(std::span<const uint8_t, 9> frame) {
    Bytes fields{0x00, 0xA0};
    for (const int16_t sample : TraceOf(frame)) {
        fields.push_back(static_cast<uint8_t>(sample >> 8));
        fields.push_back(static_cast<uint8_t>(sample));
    }
    return Packet(kSpeech, fields);
}

}  // namespace

std::array<int16_t, 160> TraceOf(std::span<const uint8_t, 9> frame) {
    constexpr size_t kSamplesPerByte = 16;
    std::array<int16_t, 160> trace{};
    // Byte 0 gives -510 and byte 255 gives 510, in steps of 4 that skip 0 (127 gives -2, 128 gives
    // 2), so a level is never mistaken for silence. The loop fills 9 * 16 = 144 samples and the
    // last 16 stay zero.
    for (size_t i = 0; i < frame.size() * kSamplesPerByte; ++i) {
        trace[i] = static_cast<int16_t>(4 * frame[i / kSamplesPerByte] - 510);
    }
    return trace;
}

Bytes SimulatedVocoder::Answer(std::span<const uint8_t> packet) {
    Bytes answer = Respond(packet);
    faults_ += answer.empty() ? 1 : 0;
    return answer;
}

Bytes SimulatedVocoder::Respond(std::span<const uint8_t> packet) {
    const Bytes modeFields[] = {{0x09, 0x21}, {0x0A, 0x01, 0x30, 0x07, 0x63, 0x40, 0, 0, 0, 0, 0, 0, 0x48}};
    for (const Bytes& mode : modeFields) {
        if (Matches(packet, kControl,
                    Join({{0x10, 0, 0x32, 0, 0x40, 0x0B, 0x07}, mode, {0x05, 0x18, 0x40}}))) {
            initialised_ = true;
            return Packet(kControl, {0x10, 0, 0x32, 0, 0x40, 0, 0x0B, 0, mode[0], 0, 0x05, 0});
        }
        if (initialised_ && Matches(packet, kControl, mode)) {
            return Packet(kControl, {mode[0], 0});
        }
    }

    // The length, 4 + 2 + 9 + 5 + 2, is checked first because subspan needs at least 15 bytes.
    if (initialised_ && packet.size() == 22) {
        const auto frame = packet.subspan<6, 9>();
        const Bytes fields =
            Join({{0x01, 0x48}, Bytes(frame.begin(), frame.end()), {0x03, 0xA0, 0x02, 0, 0}});
        if (Matches(packet, kChannelData, fields)) {
            return SpeechPacket(frame);
        }
    }
    return {};
}

bool SimulatedVocoder::Matches(std::span<const uint8_t> packet, uint8_t type, const Bytes& fields) const {
    Bytes expected = Packet(type, Join({fields, {0x2F, 0}}));
    // Parity leaves out the leading 0x61, and takes in the 0x2F for the direct module only. For
    // the mode request 0x09 0x21 the board has 4 ^ 9 ^ 0x21 = 0x2C, and the module 0x2C ^ 0x2F =
    // 0x03.
    const size_t parityEnd = expected.size() - (hardware_ == Hardware::DirectModule ? 1 : 2);
    for (size_t i = 1; i < parityEnd; ++i) {
        expected.back() ^= expected[i];
    }
    return std::ranges::equal(packet, expected);
}
