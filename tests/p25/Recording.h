// The off-air Phase 1 recording, and what a decoder must make of it.
#pragma once

#include <gmock/gmock.h>

#include <cmath>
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

inline const std::string kOffAirHeader = "APCO;V;Type: FDMA;ALGID: 128;MFID: 0;Cc: 659";
inline const std::string kOffAirVoice = "APCO;V;Type: FDMA;TGID: 1;SID: 1;ALGID: 128;MFID: 0;Cc: 659";

inline auto IsTheOffAirRecords() {
    return testing::AllOf(testing::SizeIs(82), testing::Contains(kOffAirHeader).Times(2),
                          testing::Contains(kOffAirVoice + ";BER: 0").Times(80));
}
