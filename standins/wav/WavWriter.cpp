/*
 * Writes float samples as 16-bit PCM behind a 44-byte header. Each Write appends its samples and
 * then rewrites the header from the start with the new sizes, so dataBytes_ must be raised before
 * WriteHeader runs.
 */
#include "wav/WavWriter.h"

#include <limits>

namespace {

template <class T>
void Put(std::ostream& file, const T& value) {
    file.write(reinterpret_cast<const char*>(&value), sizeof value);
}

WavFormat Pcm16Format(uint32_t rateHz, uint16_t channelCount) {
    const auto bytesPerFrame = static_cast<uint16_t>(channelCount * sizeof(int16_t));
    return {WavFormat::kPcm, channelCount, rateHz, rateHz * bytesPerFrame, bytesPerFrame, 16};
}

}  // namespace

WavWriter::WavWriter(std::filesystem::path path, uint32_t rateHz, uint16_t channelCount)
    : path_(std::move(path)), file_(path_, std::ios::binary), format_(Pcm16Format(rateHz, channelCount)) {
    WriteHeader();
}

void WavWriter::Write(std::span<const float> samples) {
    pcm_.resize(samples.size());
    std::ranges::transform(samples, pcm_.begin(), ToPcm16);
    const size_t bytes = std::span(pcm_).size_bytes();
    // dataBytes_ never exceeds the limit less the header, so the subtraction cannot wrap, whereas
    // a sum on the left could.
    if (bytes > std::numeric_limits<uint32_t>::max() - kHeaderBytes - dataBytes_) {
        throw WavError(path_, "has reached the 4 GB that a WAV file can hold");
    }

    // The last header left the position at byte 44, where new samples would overwrite the first
    // ones.
    file_.seekp(0, std::ios::end);
    file_.write(reinterpret_cast<const char*>(pcm_.data()), static_cast<std::streamsize>(bytes));
    dataBytes_ += static_cast<uint32_t>(bytes);
    WriteHeader();
}

void WavWriter::WriteHeader() {
    file_.seekp(0) << "RIFF";
    // The RIFF size counts 36 bytes of header: 4 for "WAVE", 24 for the format chunk and 8 for the
    // start of the data chunk.
    Put<uint32_t>(file_, kHeaderBytes - 8 + dataBytes_);
    file_ << "WAVEfmt ";
    Put<uint32_t>(file_, sizeof format_);
    Put(file_, format_);
    file_ << "data";
    Put(file_, dataBytes_);
    if (!file_.flush()) {
        throw WavError(path_, "cannot be written");
    }
}
