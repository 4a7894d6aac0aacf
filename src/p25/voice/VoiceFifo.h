// The queue in which the decoders' coded voice waits for the voice decoders. The engine's lock guards it.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "p25/voice/PopOldest.h"

enum class VoiceType : int32_t {
    Phase2Frames = 5,  // 2 or 4 frames of 9 bytes, first bit in the most significant bit
    ImbeFrame = 6,     // 144 coded bits, one in a byte
    EndOfVoice = 10,   // no data; also stands in for voice that must not be heard
};

struct VoiceMessage {
    VoiceType type;
    std::vector<uint8_t> data;
};

class VoiceFifo {
public:
    void Push(VoiceMessage message) { messages_.push_back(std::move(message)); }
    std::optional<VoiceMessage> Pop() { return PopOldest(messages_); }

    size_t Size() const { return messages_.size(); }
    void DropOldest(size_t count) {
        messages_.erase(messages_.begin(), messages_.begin() + static_cast<ptrdiff_t>(count));
    }
    void Clear() { messages_.clear(); }

private:
    std::deque<VoiceMessage> messages_;
};
