/*
 * Opens a WAV file, walks its chunks until the samples begin, and then hands them out piece by
 * piece as floats. The constructor does all the header work and leaves the file at the first
 * sample, so each Read simply goes on from where the last one stopped. The checks on the format
 * come before any sample is read, and the later size arithmetic relies on them.
 */
#include "wav/WavReader.h"

#include <array>
#include <cstring>

namespace {

using Tag = std::array<char, 4>;

bool Is(const Tag& tag, std::string_view name) {
    return std::string_view(tag.data(), tag.size()) == name;
}

// A program that writes to a pipe cannot come back to the header, and leaves nearly 2^31 or 2^32 there.
bool IsPlaceholder(uint32_t size) {
    return size >= 0xFFFF0000 || (size >= 0x7FFF0000 && size <= 0x80000000);
}

template <class T>
T Load(const char* bytes) {
    T value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

// CheckFormat has let through only 16, 32 and 64 bits, so the default case is a double.
float LoadSample(const char* bytes, unsigned bitsPerSample) {
    switch (bitsPerSample) {
    case 16:
        return static_cast<float>(Load<int16_t>(bytes)) / kPcm16FullScale;
    case 32:
        return Load<float>(bytes);
    default:
        return static_cast<float>(Load<double>(bytes));
    }
}

}  // namespace

WavReader::WavReader(std::filesystem::path path) : path_(std::move(path)), file_(path_, std::ios::binary) {
    std::error_code ignored;
    // Comes before the test of the stream, because on some platforms opening a folder succeeds and
    // only reading from it fails.
    if (std::filesystem::is_directory(path_, ignored)) {
        throw WavError(path_, "is a folder, not a WAV file");
    }
    if (!file_) {
        throw WavError(path_, std::filesystem::exists(path_, ignored) ? "cannot be opened" : "no such file");
    }
    ReadHeader();
}

template <class T>
T WavReader::Take() {
    std::array<char, sizeof(T)> bytes;
    if (!file_.read(bytes.data(), bytes.size())) {
        throw WavError(path_, "damaged WAV file: it ends before its samples begin");
    }
    return std::bit_cast<T>(bytes);
}

void WavReader::ReadHeader() {
    // Zeroed, so that a file shorter than 12 bytes fails the tag comparison.
    std::array<char, 12> riff{};
    file_.read(riff.data(), riff.size());
    if (!Is(Load<Tag>(&riff[0]), "RIFF") || !Is(Load<Tag>(&riff[8]), "WAVE")) {
        throw WavError(path_, "not a WAV file");
    }
    // The RIFF size leaves out the first 8 bytes. The sum is made in the wider type, since it can
    // pass 2^32.
    const std::streamoff riffEnd = std::streamoff{8} + Load<uint32_t>(&riff[4]);

    for (;;) {
        const auto tag = Take<Tag>();
        const auto size = Take<uint32_t>();
        const std::streamoff start = file_.tellg();
        if (Is(tag, "fmt ")) {
            ReadFormat(size);
        } else if (Is(tag, "data")) {
            if (format_.bytesPerFrame == 0) {
                throw WavError(path_, "damaged WAV file: its samples have no format");
            }
            // A recorder that was killed leaves the header of an empty file in front of its samples.
            const bool unfinished = size == 0 && riffEnd <= start;
            // Otherwise framesLeft_ stays empty and Read goes on to the end of the file. The
            // header of an empty file has a RIFF size of 36, so riffEnd is 44, which is also where
            // its samples start. An empty data chunk with another chunk behind it has a later
            // riffEnd and counts as 0 frames.
            if (!unfinished && !IsPlaceholder(size)) {
                framesLeft_ = size / format_.bytesPerFrame;
            }
            return;
        }
        // Chunks are padded to an even length, so one of 5 bytes takes 6. The seek is from the
        // chunk's start and so does not depend on how much ReadFormat took; if it goes past the
        // end, the next Take throws.
        file_.seekg(start + size + size % 2);
    }
}

void WavReader::ReadFormat(uint32_t chunkBytes) {
    struct Extension {
        uint16_t size;
        uint16_t validBits;
        uint32_t channelMask;
        uint16_t encoding;  // the start of a GUID
        std::array<uint8_t, 14> restOfGuid;
    };

    format_ = Take<WavFormat>();
    const bool extensible = format_.encoding == WavFormat::kExtensible;
    // The extensible form needs 16 + 24 = 40 bytes. Without this check the extension could be read
    // out of the next chunk.
    if (chunkBytes < sizeof(WavFormat) + (extensible ? sizeof(Extension) : 0)) {
        throw WavError(path_, "damaged WAV file: its format is incomplete");
    }
    if (extensible) {
        format_.encoding = Take<Extension>().encoding;
    }
    CheckFormat();
}

void WavReader::CheckFormat() const {
    const unsigned bits = format_.bitsPerSample;
    const bool pcm16 = format_.encoding == WavFormat::kPcm && bits == 16;
    const bool floating = format_.encoding == WavFormat::kFloat && (bits == 32 || bits == 64);
    if (!pcm16 && !floating) {
        throw WavError(path_, "unsupported WAV file: its samples are neither 16-bit nor floating-point");
    }
    if (format_.channelCount > 2) {
        throw WavError(path_, "unsupported WAV file: it is neither mono nor stereo");
    }
    // The frame size must agree with the other fields, as 2 channels of 16 bits do with 4 bytes.
    // Read divides by it and LoadSample takes a whole sample from each frame's start.
    if (format_.channelCount == 0 || format_.rateHz == 0 ||
        format_.bytesPerFrame != format_.channelCount * bits / 8) {
        throw WavError(path_, "damaged WAV file: its format makes no sense");
    }
}

size_t WavReader::Read(std::span<float> samples) {
    const size_t wanted = std::min(samples.size(), framesLeft_.value_or(samples.size()));
    bytes_.resize(wanted * format_.bytesPerFrame);
    // Only bad() is a failure here: a read that meets the end of the file also sets the fail bit,
    // and gcount tells how much arrived.
    if (file_.read(bytes_.data(), std::ssize(bytes_)).bad()) {
        throw WavError(path_, "cannot be read");
    }

    // The division drops an incomplete last frame.
    const size_t count = static_cast<size_t>(file_.gcount()) / format_.bytesPerFrame;
    for (size_t i = 0; i < count; ++i) {
        samples[i] = LoadSample(&bytes_[i * format_.bytesPerFrame], format_.bitsPerSample);
    }
    if (framesLeft_) {
        *framesLeft_ -= count;
        cutShort_ |= count < wanted;
    }
    return count;
}

std::vector<float> ReadWav(const std::filesystem::path& path) {
    WavReader reader(path);
    std::vector<float> samples;
    std::vector<float> piece(4096);
    // Once the end is reached Read returns 0, which ends the loop.
    while (const size_t count = reader.Read(piece)) {
        samples.insert(samples.end(), piece.data(), piece.data() + count);
    }
    return samples;
}
