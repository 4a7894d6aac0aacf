// Streams a WAV file of 16-bit or floating-point samples, mono or stereo. Failures throw WavError.
#pragma once

#include <fstream>
#include <optional>
#include <span>
#include <vector>

#include "wav/Wav.h"

class WavReader {
public:
    explicit WavReader(std::filesystem::path path);

    uint32_t RateHz() const { return format_.rateHz; }

    // Reads the first channel, full scale 1. Returns the count, which is short only at the end.
    size_t Read(std::span<float> samples);

    // Whether Read has met the end of the file before the end of the samples that the header promises.
    bool CutShort() const { return cutShort_; }

private:
    void ReadHeader();
    void ReadFormat(uint32_t chunkBytes);
    void CheckFormat() const;
    template <class T>
    T Take();

    std::filesystem::path path_;
    std::ifstream file_;
    WavFormat format_{};
    std::optional<size_t> framesLeft_;  // none: up to the end of the file
    bool cutShort_ = false;
    std::vector<char> bytes_;
};

// The first channel of a whole file.
std::vector<float> ReadWav(const std::filesystem::path& path);
