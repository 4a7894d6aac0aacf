// What the user has chosen in the recorder's panel.
#pragma once

#include <cstdint>
#include <string>

enum class RecordingType : int32_t { Ddc = 1, Audio = 2 };

// For a number from the registry or from a networking peer.
constexpr RecordingType ToRecordingType(int32_t value) {
    return value == static_cast<int32_t>(RecordingType::Audio) ? RecordingType::Audio : RecordingType::Ddc;
}

struct RecorderSettings {
    std::string folder;
    RecordingType type = RecordingType::Ddc;
    bool usePacketFilter = false;
    bool enabled = false;
};
