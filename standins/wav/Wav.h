// What the WAV reader and writer share.
#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

static_assert(std::endian::native == std::endian::little, "Headers and samples are copied as they are");

// what() is one line for the user: the file and what is wrong with it.
class WavError : public std::runtime_error {
public:
    WavError(const std::filesystem::path& path, const std::string& problem)
        : std::runtime_error(path.string() + ": " + problem) {}
};

// The start of the "fmt " chunk.
struct WavFormat {
    static constexpr uint16_t kPcm = 1;
    static constexpr uint16_t kFloat = 3;
    static constexpr uint16_t kExtensible = 0xFFFE;

    uint16_t encoding;
    uint16_t channelCount;
    uint32_t rateHz;
    uint32_t bytesPerSecond;
    uint16_t bytesPerFrame;
    uint16_t bitsPerSample;
};
static_assert(sizeof(WavFormat) == 16);

inline constexpr float kPcm16FullScale = 32768;

// Rounds and saturates a sample whose full scale is 1.
inline int16_t ToPcm16(float sample) {
    if (std::isnan(sample)) {
        return 0;
    }
    const float scaled = std::clamp(sample * kPcm16FullScale, -kPcm16FullScale, kPcm16FullScale - 1);
    return static_cast<int16_t>(std::lround(scaled));
}
