// Writes a 16-bit WAV file, which is complete after every Write, however the program ends. Failures throw
// WavError.
#pragma once

#include <fstream>
#include <span>
#include <vector>

#include "wav/Wav.h"

class WavWriter {
public:
    static constexpr uint32_t kHeaderBytes = 44;

    WavWriter(std::filesystem::path path, uint32_t rateHz, uint16_t channelCount);

    // Whole frames, their channels interleaved. What lies beyond the full scale of 1 is clipped.
    void Write(std::span<const float> samples);

private:
    void WriteHeader();

    std::filesystem::path path_;
    std::ofstream file_;
    WavFormat format_;
    uint32_t dataBytes_ = 0;
    std::vector<int16_t> pcm_;
};
