// The off-air Phase 1 recording, and what may be done to it, without a test framework: benchmarks use it too.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "wav/WavReader.h"

inline constexpr uint32_t kRecordingRateHz = 48000;

// Empty where the file is absent.
inline std::vector<float> OffAirRecording() {
    const std::filesystem::path path = KVD_RECORDINGS_DIR "/off-air-phase1-48k.wav";
    return std::filesystem::exists(path) ? ReadWav(path) : std::vector<float>();
}

// To another sample rate, by straight lines.
inline std::vector<float> Interpolate(const std::vector<float>& audio, uint32_t fromHz, uint32_t toHz) {
    std::vector<float> out((audio.size() - 1) * uint64_t{toHz} / fromHz);
    for (size_t i = 0; i < out.size(); ++i) {
        const uint64_t position = i * uint64_t{fromHz};
        const float fraction = static_cast<float>(position % toHz) / static_cast<float>(toHz);
        out[i] = std::lerp(audio[position / toHz], audio[position / toHz + 1], fraction);
    }
    return out;
}

// The bit error rate is a running figure, and so depends on where the blocks are cut.
inline std::vector<std::string> WithoutBer(std::vector<std::string> records) {
    for (std::string& record : records) {
        record.resize(std::min(record.size(), record.find(";BER: ")));
    }
    return records;
}
