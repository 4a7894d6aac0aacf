/*
 * Drives the recorder writer of sndkit.dll through a host's sequence: create, configure, start,
 * write, stop, release. Each test gets a new writer and a scratch folder, and judges the writer by
 * its return values and by the files it leaves. Writes count only between a successful start and a
 * stop, and a start needs a format that was accepted before it.
 */
#include "api/SndKit.h"

#include <gmock/gmock.h>

#include "host/Library.h"
#include "support/ScratchFolder.h"
#include "wav/WavReader.h"

namespace {

using namespace std::string_literals;

// Two frames of two floats. An audio file keeps the first of each pair, 0.5 and -0.25; a DDC file
// keeps all four.
constexpr float kFrames[] = {0.5f, 1.0f, -0.25f, 2.0f};

class SndKit : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(create_(kRecorderWriterId, &writer_)); }
    void TearDown() override { writer_->Release(); }

    bool Configure(WriterKind kind, uint32_t rateHz) {
        const WriterFormat format = WriterFormat::For(kind, rateHz);
        const WriterInfo info;
        return writer_->Configure(kind, 0, 0, &format, &info);
    }

    bool Start(const char* name) { return writer_->Start((folder_ / name).c_str(), kWriterStartMode); }

    ScratchFolder folder_;
    // Must stand before create_, whose initialiser uses it: members are initialised in the order
    // of declaration.
    const Library library_{KVD_BIN_DIR "/sndkit.dll"};
    const CreateWriterFunction create_ = library_.Export<CreateWriterFunction>("CreateInstance");
    RecorderWriter* writer_ = nullptr;
};

TEST_F(SndKit, RecordsAudioBetweenStartAndStop) {
    ASSERT_TRUE(Configure(WriterKind::Audio, 44100));
    EXPECT_FALSE(writer_->Write(kFrames, 2, 0));
    ASSERT_TRUE(Start("a.wav"));
    EXPECT_TRUE(writer_->IsRecording());
    EXPECT_TRUE(writer_->Write(kFrames, 2, 0));
    writer_->Stop();
    EXPECT_FALSE(writer_->IsRecording());
    EXPECT_FALSE(writer_->Write(kFrames, 2, 0));

    EXPECT_EQ(WavReader(folder_ / "a.wav").RateHz(), 44100u);
    EXPECT_THAT(ReadWav(folder_ / "a.wav"), testing::ElementsAre(0.5f, -0.25f));
}

TEST_F(SndKit, DdcFileIsAsDocumented) {
    ASSERT_TRUE(Configure(WriterKind::Ddc, 48000));
    ASSERT_TRUE(Start("a.ddc"));
    EXPECT_TRUE(writer_->Write(kFrames, 2, 0));
    // The rate is stored low byte first: 80 BB 00 00 is 0xBB80, or 48000. The s suffix keeps the
    // zero bytes, at which a plain C string would end.
    EXPECT_EQ(FileContents(folder_ / "a.ddc"),
              "KDDC\1\0\0\0\x80\xBB\0\0\x20\0\0\0"s +
                  std::string(reinterpret_cast<const char*>(kFrames), sizeof kFrames));
}

TEST_F(SndKit, FullFileRefusesTheWriteAndTheNextTakesIt) {
    // 70,000 frames of two floats are 560,000 bytes: one write fits in 1 MiB (1,048,576), a second
    // would make 1,120,000. Starting the next file, without a Stop between, begins the count anew.
    const std::vector<float> overHalfAMiB(140'000);
    writer_->SetSizeLimit(1);
    ASSERT_TRUE(Configure(WriterKind::Ddc, 48000));
    for (const char* name : {"1.ddc", "2.ddc"}) {
        ASSERT_TRUE(Start(name));
        EXPECT_TRUE(writer_->Write(overHalfAMiB.data(), 70'000, 0));
        EXPECT_FALSE(writer_->Write(overHalfAMiB.data(), 70'000, 0));
    }
}

TEST_F(SndKit, RefusesWhatItCannotDo) {
    RecorderWriter* other = nullptr;
    EXPECT_FALSE(create_(kRecorderWriterId + 1, &other));
    // Has to run before the loop below, whose Configure calls succeed.
    EXPECT_FALSE(Start("unconfigured.wav"));
    EXPECT_FALSE(Configure(WriterKind::Audio, 0));
    for (const WriterKind kind : {WriterKind::Audio, WriterKind::Ddc}) {
        ASSERT_TRUE(Configure(kind, 48000));
        EXPECT_FALSE(Start("no such folder/a"));
        EXPECT_FALSE(writer_->IsRecording());
    }
}

}  // namespace
