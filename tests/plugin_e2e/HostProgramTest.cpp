// The stand-in host with its window, run from a copy of the build in which one of the DLLs is missing, as on
// a computer where it was never installed.
#include <gmock/gmock.h>

#include "host/Block.h"
#include "plugin_e2e/PluginSession.h"
#include "support/ChildProcess.h"
#include "wav/WavReader.h"
#include "wav/WavWriter.h"

namespace {

using namespace e2e;
using testing::Each;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;
using testing::StartsWith;

// The one the stand-in host hands to the plug-in.
const std::string kHostSerial = "00000001";

struct MissingCase {
    const char* name;
    const char* missingFile;  // in the copy
    bool decodes;
};

class HostWithout : public testing::TestWithParam<MissingCase> {
protected:
    HostWithout() {
        RegDeleteTreeW(HKEY_CURRENT_USER, SettingsKeyOf(kHostSerial).c_str());
        const auto copy = std::filesystem::copy_options::recursive;
        std::filesystem::create_directories(Root() / "bin");
        std::filesystem::copy(KVD_BIN_DIR "/host.exe", Root() / "bin");
        std::filesystem::copy(KVD_BIN_DIR "/sndkit.dll", Root() / "bin");
        std::filesystem::copy(KVD_DIST_DIR, Root() / "dist", copy);
        std::filesystem::remove(Root() / GetParam().missingFile);
        std::filesystem::create_directory(RecordingFolder());
    }
    ~HostWithout() override { RegDeleteTreeW(HKEY_CURRENT_USER, SettingsKeyOf(kHostSerial).c_str()); }

    std::filesystem::path Root() const { return folder_ / "installed"; }
    std::filesystem::path RecordingFolder() const { return folder_ / "recordings"; }
    std::filesystem::path LogFile() const { return folder_ / "calls.csv"; }
    std::filesystem::path ErrorFile() const { return folder_ / "errors"; }

    // Waits until it has played the file and closed the plug-in. Returns its exit code.
    DWORD RunHost(const std::wstring& arguments) const {
        const UniqueHandle errors = CreateInheritableFile(ErrorFile());
        return RunToEnd(Root() / "bin" / "host.exe", L"host " + arguments, folder_.Path(), nullptr,
                        errors.Get());
    }

    ScratchFolder folder_;
};

TEST_P(HostWithout, StillShowsTheWindowAndKeepsItsSettings) {
    const std::vector<float> call = VoiceCall(kTalkgroup);
    WavWriter(folder_ / "call.wav", kRateHz, 1).Write(call);
    const std::wstring settings = L" --set LogEnable=1 --set LogType=2 --set LogFileName=" +
                                  LogFile().wstring() +
                                  L" --set RecEnable=1 --set RecType=2 --set RecFolder=" +
                                  RecordingFolder().wstring() + L" --set EbabledMask=64";
    ASSERT_EQ(RunHost(L"call.wav --out heard.wav" + settings), 0u);
    // Where there is no sound card, the system's sound library says so; the host itself has nothing to say.
    EXPECT_THAT(TextLines(ErrorFile()), Each(Not(StartsWith("host:"))));

    const std::vector<float> heard = ReadWav(folder_ / "heard.wav");
    ASSERT_GE(heard.size(), call.size());
    if (GetParam().decodes) {
        EXPECT_THAT(TextLines(LogFile()), SizeIs(testing::Ge(2)));
        EXPECT_GT(Energy(heard), 0.05 * 0.05 * kRateHz / 2);
    } else {
        // The host hears its own audio, and nothing is logged.
        EXPECT_THAT(TextLines(LogFile()), IsEmpty());
        std::vector<float> difference(call.size());
        std::ranges::transform(call, heard, difference.begin(),
                               [](float sent, float played) { return sent * kPassedThroughLevel - played; });
        EXPECT_LT(Energy(difference), 1e-6 * kPassedThroughLevel * kPassedThroughLevel * Energy(call));
    }
    EXPECT_TRUE(std::filesystem::is_empty(RecordingFolder()));

    // Read at the start, and written back at the close.
    DWORD recording = 0;
    DWORD size = sizeof recording;
    EXPECT_EQ(RegGetValueW(HKEY_CURRENT_USER, SettingsKeyOf(kHostSerial).c_str(), L"RecEnable",
                           RRF_RT_REG_DWORD, nullptr, &recording, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(recording, 1u);
    size = 0;
    EXPECT_EQ(RegGetValueW(HKEY_CURRENT_USER, SettingsKeyOf(kHostSerial).c_str(), L"WindowPlacement",
                           RRF_RT_REG_BINARY, nullptr, nullptr, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(size, sizeof(WINDOWPLACEMENT));
}

INSTANTIATE_TEST_SUITE_P(Missing, HostWithout,
                         testing::Values(MissingCase{"Decoder", "dist/Velmar_KVD-390/sigdec.dll", false},
                                         MissingCase{"RecordingLibrary", "bin/sndkit.dll", true}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
