#include <gmock/gmock.h>

#include <cstdio>
#include <fstream>
#include <regex>

#include "foundation/Paths.h"
#include "foundation/TmyProfiler.h"

namespace {

// What the probe sends to the debugger when it is started with the one argument.
std::string RunProbe(const std::string& argument) {
    const TmyString probe = TmyModulePath(nullptr).DirPart() + "\\diagnostics_probe.exe";
    FILE* pipe = _popen(("\"" + probe + "\" " + argument).CStr(), "rb");
    std::string output;
    for (int character; (character = std::fgetc(pipe)) != EOF;) {
        output += static_cast<char>(character);
    }
    EXPECT_EQ(_pclose(pipe), 2) << "the probe's exit status is its count of tokens";
    return output;
}

}  // namespace

TEST(Diagnostics, AreSilentWithoutASwitch) {
    EXPECT_EQ(RunProbe("/lll"), "");
}

TEST(Diagnostics, ReachTheDebuggerAndTheLogFile) {
    const TmyString logPath = TmyGetPersonalFolder() + "\\Tarvex\\diagnostics_probe.log";
    DeleteFileA(logPath.CStr());
    EXPECT_THAT(RunProbe("/l"), testing::HasSubstr("elsewhere"));
    EXPECT_FALSE(TmyFileExists(logPath));

    const std::string output = RunProbe("/LL");
    for (const char* pattern : {
             R"(^   0: \[[ \d]{8}\]\t<       Set:\w+>\t in\r\n   1: [^\r]*>\t out\r\n)",
             R"(<   unknown:\w+-[ \w]{6}>\telsewhere\r\n)",
             R"(Critical section \[\w+\] Probe: 1 hits, \d\.\d{3}sec\r\n)",
             R"(Trying to free nonexisting WNDPROC thunk)",
             R"(Undeleted thunk control: \w+ \[0\])",
             R"(Profiler report \[running )",
             R"(% Recurse, probe\[-123456\] 3 hits)",
             R"(Allocated remains: \w{8}-\w{8},COMMIT,RW,PRIVATE \[\w{8},\d+kB,RW\]\r\n)",
             R"(Max. thunk index: 1 / 5041\r\n)",
         }) {
        EXPECT_TRUE(std::regex_search(output, std::regex(pattern))) << pattern << " not in\n" << output;
    }

    std::ifstream log(logPath.CStr(), std::ios::binary);
    std::string line;
    for (int number = 0; number <= 2; ++number) {
        std::getline(log, line);
    }
    EXPECT_THAT(line, testing::EndsWith("xxx\r"));
    EXPECT_EQ(line.size(), 1022u);
}

TEST(Profiler, StaysInsideItsTable) {
    const auto profiler = std::make_unique<TmyProfiler>();
    const char* name = "name";
    const TmyProfileSlot* first = profiler->FindSlot(4999, name, name);
    for (int32_t i = 1; i < 5000; ++i) {
        ASSERT_NE(profiler->FindSlot(4999 + 5000 * i, name, name), nullptr);
    }
    EXPECT_EQ(profiler->FindSlot(INT32_MAX, name, name), nullptr);
    EXPECT_EQ(profiler->FindSlot(4999, name, name), first);
}
