/*
 * Feeds a recorder settings, call records and sample blocks, and checks which files it starts and
 * what goes into them. The recorder gets its writers from CreateFakeWriter, and these note their
 * files and values in the global disk, which the tests read back. Settings must be applied before
 * a call record can start a file, and blocks are written after that. File names carry the clock's
 * time, so a test moves now_ on where it needs a free name.
 */
#include "plugin/recorder/CallRecorder.h"

#include <gmock/gmock.h>

#include <numeric>

#include "host/Block.h"
#include "support/ScratchFolder.h"

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

namespace {

struct WrittenFile {
    std::filesystem::path path;
    uint32_t rateHz;
    std::vector<float> values{};
};

// What the writers have done, and how much they take.
struct {
    std::vector<WrittenFile> files;
    // Counts floats, not frames or bytes: 4 holds two frames. SIZE_MAX sets no limit, and 0 makes
    // a disk that takes nothing.
    size_t valuesPerFile;
} disk;

class FakeWriter final : public RecorderWriter {
public:
    // The object comes from new in CreateFakeWriter and belongs to the caller there, whose pointer
    // is dead after this.
    void Release() override { delete this; }
    int32_t Configure(WriterKind, int32_t, int32_t, const WriterFormat* format, const WriterInfo*) override {
        rateHz_ = format->RateHz();
        return true;
    }
    void SetDdcHeader(int32_t) override {}
    void SetDdcMode(int32_t) override {}
    void SetSizeLimit(int32_t) override {}
    int32_t Start(const wchar_t* path, int32_t) override {
        // A real, empty file makes the name taken on disk too; the values themselves stay in
        // memory.
        SetFileContents(path, "");
        disk.files.push_back({path, rateHz_});
        return recording_ = true;
    }
    void Stop() override { recording_ = false; }
    int32_t IsRecording() override { return recording_; }
    int32_t Write(const void* frames, uint32_t frameCount, int32_t) override {
        const std::span values(static_cast<const float*>(frames), size_t{frameCount} * 2);
        // A block is taken whole or not at all. With a limit of 4, two frames fit exactly (0 + 4),
        // and the next two are refused (4 + 4 > 4).
        if (!recording_ || disk.files.back().values.size() + values.size() > disk.valuesPerFile) {
            return false;
        }
        std::ranges::copy(values, std::back_inserter(disk.files.back().values));
        return true;
    }

private:
    uint32_t rateHz_ = 0;
    bool recording_ = false;
};

int32_t __stdcall CreateFakeWriter(int32_t, RecorderWriter** writer) {
    *writer = new FakeWriter;
    return true;
}

class CallRecorderTest : public testing::Test {
protected:
    // disk is global and outlives a test, so it is reset here. The single frame makes 48000 Hz
    // known before the first call.
    CallRecorderTest() {
        disk = {{}, SIZE_MAX};
        recorder_.CreateWriters(CreateFakeWriter);
        Deliver(1);
    }

    void Enable(RecordingType type, bool usePacketFilter = false) {
        recorder_.Apply({Folder().string(), type, usePacketFilter, true});
    }
    std::filesystem::path Folder() const { return scratch_ / "not" / "yet"; }
    void Call() { recorder_.OnCallRecord("APCO", false, true); }

    // A block of each kind whose samples count up from 0.
    void Deliver(size_t frames, uint32_t rateHz = 48000) {
        Block block(rateHz, frames);
        std::iota(block.Samples().begin(), block.Samples().end(), 0.0f);
        recorder_.OnDdcBlock(*block.Buffer());
        recorder_.OnAudioBlock(*block.Buffer());
    }

    ScratchFolder scratch_;
    CalendarTime now_{2026, 1, 2, 3, 4, 5, 6};
    // Declared last, so that it is destroyed before the clock value and the folder it uses.
    CallRecorder recorder_{[this] { return now_; }};
};

}  // namespace

// Audio starts on a record that is not denied, unit call or not. Ddc without the filter starts
// even on a denied one; with the filter it needs a unit call that is not denied.
TEST_F(CallRecorderTest, TheTypeAndTheFilterDecideWhichRecordsStartAFile) {
    using enum RecordingType;
    const struct {
        RecordingType type;
        bool usePacketFilter, denied, unitCall, starts;
    } cases[] = {
        {Ddc, false, true, false, true},    {Audio, false, true, true, false},
        {Audio, false, false, false, true}, {Ddc, true, true, true, false},
        {Ddc, true, false, false, false},   {Ddc, true, false, true, true},
    };
    Call();
    EXPECT_THAT(disk.files, IsEmpty()) << "not enabled";
    for (const auto& c : cases) {
        ++now_.second;
        Enable(c.type, c.usePacketFilter);
        recorder_.OnCallRecord("APCO", c.denied, c.unitCall);
        EXPECT_EQ(recorder_.IsWriting(), c.starts) << "case " << &c - cases;
        recorder_.Stop();
    }
}

TEST_F(CallRecorderTest, ACallIsOneFileAndAChangeOfTypeEndsIt) {
    Enable(RecordingType::Ddc);
    Call();
    ++now_.second;
    Call();
    Deliver(2);
    Enable(RecordingType::Audio);
    // No file is open here: the change of type closed the first, and a block alone starts none.
    Deliver(2);
    Call();
    recorder_.Apply({Folder().string(), RecordingType::Audio, false, false});
    EXPECT_FALSE(recorder_.IsWriting());

    ASSERT_THAT(disk.files, SizeIs(2));
    EXPECT_EQ(disk.files[0].path, Folder() / "2026-01-02_03040506_APCO.ddc");
    EXPECT_THAT(disk.files[0].values, ElementsAre(0, 1, 2, 3));
    EXPECT_EQ(disk.files[1].path, Folder() / "2026-01-02_03040606_APCO.wav");
}

TEST_F(CallRecorderTest, ALargeAudioBlockIsRecordedWhole) {
    Enable(RecordingType::Audio);
    Call();
    Deliver(20'000);
    const std::vector<float>& values = disk.files.at(0).values;
    ASSERT_EQ(values.size(), 40'000u);
    for (size_t i = 0; i < values.size(); ++i) {
        // Audio is stored as the sample times 0.0208, so the value 100 becomes 2.08.
        ASSERT_FLOAT_EQ(values[i], static_cast<float>(i) * 0.0208f) << i;
    }
}

TEST_F(CallRecorderTest, AfterARateChangeTheNextCallIsRecordedAtTheNewRate) {
    Enable(RecordingType::Audio);
    Call();
    ++now_.second;
    Deliver(1, 32000);
    Call();
    // The new rate ends the file, and a further call record starts none until Stop has been
    // called.
    EXPECT_FALSE(recorder_.IsWriting());
    recorder_.Stop();
    Call();
    ASSERT_THAT(disk.files, SizeIs(2));
    EXPECT_EQ(disk.files[0].rateHz, 48000u);
    EXPECT_EQ(disk.files[1].rateHz, 32000u);
}

TEST_F(CallRecorderTest, AFullFileIsFollowedByAnotherButNoneIsOverwritten) {
    disk.valuesPerFile = 4;
    Enable(RecordingType::Ddc);
    Call();
    Deliver(2);
    ++now_.second;
    // The first file is full at 4 values, so this block goes whole into a second one, whose name
    // the new second keeps free.
    Deliver(2);
    ASSERT_THAT(disk.files, SizeIs(2));
    EXPECT_THAT(disk.files[1].values, SizeIs(4));

    // The clock stands still, so the next name is taken.
    Deliver(2);
    Call();
    EXPECT_FALSE(recorder_.IsWriting());
    EXPECT_THAT(disk.files, SizeIs(2));
}

TEST_F(CallRecorderTest, AFullDiskDoesNotGetAFileForEveryBlock) {
    disk.valuesPerFile = 0;
    Enable(RecordingType::Audio);
    Call();
    for (int block = 0; block < 5; ++block) {
        ++now_.second;
        Deliver(1);
    }
    // One file comes from the call and one from the first refused block. The clock moves on, so it
    // is not a taken name that prevents a third.
    EXPECT_THAT(disk.files, SizeIs(2));
}

TEST_F(CallRecorderTest, ARecordCannotChooseWhereTheFileGoes) {
    Enable(RecordingType::Audio);
    recorder_.OnCallRecord(R"(\..\../c:x.exe%s and more)", false, true);
    EXPECT_EQ(disk.files.at(0).path, Folder() / "2026-01-02_03040506________c_x_exe_s.wav");
}
