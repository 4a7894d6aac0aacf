// The stand-in host as a user runs it: a program with a command line, two outputs and an exit code.
#include <gmock/gmock.h>

#include <numeric>
#include <sstream>

#include "foundation/UniqueHandle.h"
#include "support/ChildProcess.h"
#include "support/ScratchFolder.h"
#include "transmitter/Modulator.h"
#include "transmitter/Phase1.h"
#include "wav/WavReader.h"
#include "wav/WavWriter.h"

namespace {

using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::MatchesRegex;

struct Outcome {
    DWORD exitCode = 0;
    std::vector<std::string> output;
    std::vector<std::string> errors;
};

std::vector<std::string> Lines(const std::filesystem::path& path) {
    std::vector<std::string> lines;
    std::istringstream text(FileContents(path));
    for (std::string line; std::getline(text, line);) {
        lines.push_back(line);
    }
    return lines;
}

class Host : public testing::Test {
protected:
    // In the scratch folder.
    Outcome RunHost(const std::wstring& arguments) {
        const UniqueHandle output = CreateInheritableFile(folder_ / "output");
        const UniqueHandle errors = CreateInheritableFile(folder_ / "errors");
        const DWORD exitCode = RunToEnd(KVD_BIN_DIR "/host.exe", L"host --no-window " + arguments,
                                        folder_.Path(), output.Get(), errors.Get());
        return {
            .exitCode = exitCode, .output = Lines(folder_ / "output"), .errors = Lines(folder_ / "errors")};
    }

    // A header and two LDUs. Returns the count of samples.
    size_t WriteCall(const std::filesystem::path& name, uint32_t rateHz) {
        const auto audio = tx::Modulate(tx::VoiceCall(659, {}), tx::Modulation::C4fm, {.rateHz = rateHz});
        WavWriter(folder_ / name, rateHz, 1).Write(audio);
        return audio.size();
    }

    ScratchFolder folder_;
};

// The last line of every run that played, even in part.
const auto kLongestNotificationLine = MatchesRegex("longest audio notification: \\d+\\.\\d ms");

TEST_F(Host, PrintsOnlyRecordsAndWritesAllThatItPlays) {
    const size_t sampleCount = WriteCall(L"ein Gespräch 通話.wav", 44100);
    const Outcome outcome = RunHost(L"\"ein Gespräch 通話.wav\" --out голос.wav");

    EXPECT_EQ(outcome.exitCode, 0u);
    EXPECT_THAT(outcome.errors, ElementsAre(kLongestNotificationLine));
    const auto voiceRecord = HasSubstr(";APCO;V;Type: FDMA;TGID: 101;SID: 4501;");
    EXPECT_THAT(outcome.output, ElementsAre(EndsWith("Cc: 659"), voiceRecord, voiceRecord));
    EXPECT_EQ(WavReader(folder_ / L"голос.wav").RateHz(), 44100u);
    EXPECT_EQ(ReadWav(folder_ / L"голос.wav").size(), sampleCount + 2 * 44100);
}

TEST_F(Host, FailsWithOneLineAndHarmsNoFile) {
    WriteCall("call.wav", 48000);
    WriteCall("odd-rate.wav", 48001);
    WriteCall("low-rate.wav", 40);
    const std::string call = FileContents(folder_ / "call.wav");
    SetFileContents(folder_ / "text.wav", "This is no recording.");

    const std::pair<const wchar_t*, const char*> cases[] = {
        {L"missing.wav --out call.wav", "missing.wav: no such file"},
        {L"text.wav", "text.wav: not a WAV file"},
        {L"odd-rate.wav --out call.wav", "unsupported sample rate"},
        {L"low-rate.wav", "unsupported sample rate"},
        {L"call.wav --out ./call.wav", "would be overwritten"},
        {L"call.wav --out nowhere/voice.wav", "voice.wav: cannot be written"},
        {L"call.wav call.wav", "one file at a time"},
        {L"--out", "--out needs a value"},
        {L"--loud", "unknown option --loud"},
        {L"--set UseAvc", "NAME=VALUE"},
        {L"--set NetCc=4294967296", "too large"},
    };
    for (const auto& [arguments, message] : cases) {
        SCOPED_TRACE(message);
        const Outcome outcome = RunHost(arguments);
        EXPECT_EQ(outcome.exitCode, 1u);
        EXPECT_THAT(outcome.output, ElementsAre());
        EXPECT_THAT(outcome.errors, ElementsAre(HasSubstr(message)));
    }
    EXPECT_TRUE(FileContents(folder_ / "call.wav") == call);
}

TEST_F(Host, DecodesAFileThatBreaksOffAndThenSaysSo) {
    const size_t sampleCount = WriteCall("call.wav", 48000);
    std::filesystem::resize_file(folder_ / "call.wav", sampleCount / 2);
    const Outcome outcome = RunHost(L"call.wav");
    EXPECT_EQ(outcome.exitCode, 1u);
    EXPECT_THAT(outcome.output, Contains(EndsWith("Cc: 659")));
    EXPECT_THAT(outcome.errors, ElementsAre(kLongestNotificationLine, HasSubstr("call.wav: damaged")));
}

TEST_F(Host, DemonstrationHasAVoiceAndFillsAllThreePanels) {
    const Outcome outcome = RunHost(L"--out voice.wav");
    EXPECT_EQ(outcome.exitCode, 0u);
    EXPECT_THAT(outcome.output, AllOf(Contains(HasSubstr("FDMA;TGID: 101;SID: 4501;ALGID: 128")),
                                      Contains(HasSubstr("Time slot: 1;TGID: 202;SID: 4502;ALGID: 128")),
                                      Contains(HasSubstr("Time slot: 2;TGID: 303;SID: 4503;ALGID: 128"))));

    // As much energy as a second at -26 dB, and no clipping.
    const std::vector<float> voice = ReadWav(folder_ / "voice.wav");
    EXPECT_GT(std::inner_product(voice.begin(), voice.end(), voice.begin(), 0.0), 48000 * 0.05 * 0.05);
    EXPECT_LT(std::ranges::max(voice), 0.9f);
}

}  // namespace
