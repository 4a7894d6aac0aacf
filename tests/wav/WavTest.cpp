/*
 * Builds small WAV files in memory, byte by byte, and checks the reader and writer against them.
 * The helpers nest: raw values become chunks, and chunks become a RIFF file. The reader tests save
 * such a string to the fixture's path and open it, while the writer test compares the finished
 * file with one. The same two samples, 0.5 and -0.25, run through most cases.
 */
#include <gmock/gmock.h>

#include "support/ScratchFolder.h"
#include "wav/WavReader.h"
#include "wav/WavWriter.h"

namespace {

using namespace std::string_literals;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

// Each argument's type sets its width in the file, so a plain int gives four bytes and a uint16_t
// two. Bytes come out in the machine's own order, which must be little-endian to match RIFF.
template <class... T>
std::string Bytes(T... values) {
    return (std::string(reinterpret_cast<const char*>(&values), sizeof values) + ...);
}

std::string Chunk(const std::string& tag, const std::string& body) {
    // The size field leaves out the padding: "odd" is stored with size 3, then one zero byte to
    // reach an even length.
    return tag + Bytes(static_cast<uint32_t>(body.size())) + body + std::string(body.size() % 2, '\0');
}

std::string Riff(const std::string& chunks) {
    return Chunk("RIFF", "WAVE" + chunks);
}

std::string Format(uint16_t encoding, uint16_t channels, uint16_t bits, const std::string& extension = "") {
    const auto frameBytes = static_cast<uint16_t>(channels * bits / 8);
    return Chunk("fmt ", Bytes(encoding, channels, 8000, 8000 * frameBytes, frameBytes, bits) + extension);
}

const std::string kMono = Format(1, 1, 16);
// Full scale is 32768, so these read back as 16384 / 32768 = 0.5 and -8192 / 32768 = -0.25.
const std::string kSamples = Bytes<int16_t, int16_t>(16384, -8192);
const std::string kData = Chunk("data", kSamples);

class Wav : public testing::Test {
protected:
    ScratchFolder folder_;
    // Must stay declared after folder_, which it is built from.
    const std::filesystem::path path_ = folder_ / u8"grüße 電波.wav";
};

TEST_F(Wav, ReadsTheFirstChannelOfEveryKindOfFile) {
    // 22 counts the bytes after itself: 2 + 4 + 4 + 12. The second 3 marks the samples as float.
    const std::string floatExtension = Bytes<uint16_t, uint16_t>(22, 32) + Bytes(3, 3) + std::string(12, 'g');
    const std::pair<const char*, std::string> cases[] = {
        {"plain", Riff(kMono + kData)},
        {"float", Riff(Format(3, 1, 32, "\0\0"s) + Chunk("data", Bytes(0.5f, -0.25f)))},
        {"double", Riff(Format(3, 1, 64) + Chunk("data", Bytes(0.5, -0.25)))},
        {"extensible stereo",
         Riff(Format(0xFFFE, 2, 32, floatExtension) + Chunk("data", Bytes(0.5f, 1.0f, -0.25f, 1.0f)))},
        {"other chunks",
         Riff(Chunk("JUNK", "odd") + kMono + Chunk("LIST", "x") + kData + Chunk("id3 ", "tail"))},
        {"from a pipe", Riff(kMono + "data" + Bytes(0xFFFFFFFF) + kSamples)},
        {"never finished", Riff(kMono + Chunk("data", "")) + kSamples},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        SetFileContents(path_, bytes);
        WavReader reader(path_);
        std::vector<float> samples(9);
        // The buffer has room to spare, so a reader that returned extra samples would fail the
        // match.
        samples.resize(reader.Read(samples));
        EXPECT_THAT(samples, ElementsAre(0.5f, -0.25f));
        EXPECT_EQ(reader.RateHz(), 8000u);
        EXPECT_FALSE(reader.CutShort());
    }
}

TEST_F(Wav, SaysWhatIsWrongWithAFile) {
    const auto open = [this] { WavReader reader(path_); };
    EXPECT_THAT(open, ThrowsMessage<WavError>(HasSubstr("grüße 電波.wav: no such file")));

    const std::pair<std::string, const char*> cases[] = {
        {"", "not a WAV"},
        {Chunk("RIFF", "AVI " + kMono + kData), "not a WAV"},
        {Riff(kMono), "damaged"},
        {Riff(kData + kMono), "damaged"},
        {Riff("JUNK" + Bytes(0xFFFFFFFF) + kMono + kData), "damaged"},
        {Riff(Chunk("fmt ", "tiny") + kData + kData), "damaged"},
        {Riff(Format(1, 0, 16) + kData), "damaged"},
        {Riff(Format(1, 1, 24) + kData), "unsupported"},
        {Riff(Format(1, 1, 32) + kData), "unsupported"},
        {Riff(Format(1, 6, 16) + kData), "unsupported"},
    };
    for (const auto& [bytes, problem] : cases) {
        SetFileContents(path_, bytes);
        EXPECT_THAT(open, ThrowsMessage<WavError>(HasSubstr(problem))) << testing::PrintToString(bytes);
    }
}

TEST_F(Wav, ReadsWhatThereIsOfAFileThatIsCutShort) {
    // The headers take 12 + 24 + 8 = 44 bytes, leaving one whole sample and half of the next.
    SetFileContents(path_, Riff(kMono + kData).substr(0, 47));
    WavReader reader(path_);
    std::vector<float> samples(9);
    EXPECT_EQ(reader.Read(samples), 1u);
    EXPECT_TRUE(reader.CutShort());
}

TEST_F(Wav, WrittenFileIsClippedAndCompleteWhileStillOpen) {
    WavWriter writer(path_, 8000, 2);
    writer.Write(std::vector{0.5f, -0.25f});
    writer.Write(std::vector{1.0f, -9.0f, std::nanf(""), 0.0f});
    // The writer is still in scope, so the sizes in the header must already be right after each
    // Write. NaN is expected as 0, which with the final 0.0f makes the four zero bytes.
    EXPECT_EQ(
        FileContents(path_),
        Riff(Format(1, 2, 16) + Chunk("data", kSamples + Bytes<int16_t, int16_t>(32767, -32768) + Bytes(0))));
}

}  // namespace
