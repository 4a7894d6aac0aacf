// The plug-in as a host runs it: the shipped DLLs, reached only through their entry points, fed with the test
// transmitter's signal and worked by clicks on the window.
#include <gmock/gmock.h>

#include <algorithm>
#include <cstring>
#include <span>
#include <thread>

#include "host/Block.h"
#include "host/Library.h"
#include "plugin_e2e/PluginSession.h"
#include "support/WaitFor.h"
#include "wav/WavReader.h"

namespace {

using namespace e2e;
using testing::AllOf;
using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;
using testing::StartsWith;

// What the CSV lines of the call hold after their date and time: its header names no one, and its link
// control does.
const std::string kHeaderLine = ",APCO,V,FDMA,-,-,-,-,128,659,0";
const std::string kCallLine = ",APCO,V,FDMA,-,-,101,4501,128,659,0";

enum class LogType : uint32_t { Call = 1, Packet = 2, Interval = 3 };

std::string NameOf(const testing::TestParamInfo<LogType>& type) {
    switch (type.param) {
    case LogType::Call:
        return "Call";
    case LogType::Packet:
        return "Packet";
    default:
        return "Interval";
    }
}

class PluginLog : public testing::TestWithParam<LogType> {
protected:
    std::filesystem::path LogFile() const { return session_.Folder() / "calls.csv"; }

    Session session_;
};

// An interval line while nothing is heard.
bool IsQuiet(const std::string& line) {
    return line.ends_with(",None") || line.ends_with(",FM");
}

TEST_P(PluginLog, TakesTheCallInItsMode) {
    session_.Set(L"LogEnable", 1);
    session_.Set(L"LogType", static_cast<uint32_t>(GetParam()));
    session_.Set(L"LogInterval", 1);
    session_.Set(L"LogFileName", LogFile());
    HostedPlugin plugin = session_.Start();
    plugin.Deliver(kRateHz, VoiceCall(kTalkgroup));

    const auto isCall = EndsWith(kCallLine);
    const auto isQuiet = testing::Truly(IsQuiet);
    switch (GetParam()) {
    case LogType::Call:
        // Once for the call, however many records it has.
        ASSERT_TRUE(WaitFor([&] { return !TextLines(LogFile()).empty(); }));
        plugin.Close();
        EXPECT_THAT(TextLines(LogFile()), ElementsAre(EndsWith(kHeaderLine)));
        break;
    case LogType::Packet:
        // The header, and the link control of each superframe.
        ASSERT_TRUE(WaitFor([&] { return TextLines(LogFile()).size() >= 3; }));
        plugin.Close();
        {
            const auto lines = TextLines(LogFile());
            ASSERT_THAT(lines, SizeIs(testing::Ge(3)));
            EXPECT_THAT(lines[0], EndsWith(kHeaderLine));
            EXPECT_THAT(std::vector(lines.begin() + 1, lines.end()), Each(isCall));
        }
        break;
    case LogType::Interval:
        // Each second the latest record until the records stop, and then what is on the air.
        ASSERT_TRUE(WaitFor([&] {
            const auto lines = TextLines(LogFile());
            return !lines.empty() && IsQuiet(lines.back());
        }));
        plugin.Close();
        const auto lines = TextLines(LogFile());
        ASSERT_THAT(lines, Contains(isCall));
        const auto firstQuiet = std::ranges::find_if(lines, IsQuiet);
        EXPECT_THAT(std::vector(lines.begin(), firstQuiet), Each(isCall));
        EXPECT_THAT(std::vector(firstQuiet, lines.end()), Each(isQuiet));
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, PluginLog, testing::Values(LogType::Call, LogType::Packet, LogType::Interval),
                         NameOf);

// ---- The recorder

struct RecordingCase {
    const char* name;
    uint32_t type;
    const char* extension;
};

class PluginRecording : public testing::TestWithParam<RecordingCase> {
protected:
    // The one file of the call, after the plug-in has closed it.
    std::filesystem::path RecordCall() {
        const std::filesystem::path folder = session_.Folder() / "recordings";
        std::filesystem::create_directory(folder);
        session_.Set(L"RecEnable", 1);
        session_.Set(L"RecType", GetParam().type);
        session_.Set(L"RecFolder", folder);
        {
            HostedPlugin plugin = session_.Start();
            // The recording starts on the UI thread. A host that ran ahead of it by the whole call would
            // leave the file all but empty, so the call goes in at the pace of the UI thread.
            const std::vector<float> call = VoiceCall(kTalkgroup);
            const std::span<const float> signal(call);
            for (size_t first = 0; first < signal.size(); first += BlockFrames(kRateHz)) {
                plugin.Deliver(kRateHz,
                               signal.subspan(first, std::min(BlockFrames(kRateHz), signal.size() - first)));
                plugin.Sync();
            }
        }
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            files.push_back(entry.path());
        }
        EXPECT_THAT(files, ElementsAre(testing::Property(&std::filesystem::path::extension,
                                                         std::filesystem::path(GetParam().extension))));
        return files.empty() ? std::filesystem::path() : files.front();
    }

    Session session_;
};

TEST_P(PluginRecording, HoldsTheCall) {
    const std::filesystem::path file = RecordCall();
    ASSERT_FALSE(file.empty());
    if (GetParam().type == 2) {
        // What the host played, at its rate: the sung voice.
        EXPECT_EQ(WavReader(file).RateHz(), kRateHz);
        const std::vector<float> voice = ReadWav(file);
        EXPECT_GT(voice.size(), kRateHz / 2);
        EXPECT_GT(Energy(voice), 0.05 * 0.05 * kRateHz / 2);
        return;
    }
    // The receiver's I/Q pairs as the host gave them, on a carrier of amplitude 1.
    const std::string bytes = FileContents(file);
    ASSERT_GT(bytes.size(), 16u + 8u * kRateHz / 2);
    EXPECT_EQ(bytes.substr(0, 4), "KDDC");
    uint32_t rateHz = 0;
    std::memcpy(&rateHz, bytes.data() + 8, sizeof rateHz);
    EXPECT_EQ(rateHz, kRateHz);
    const size_t pairCount = (bytes.size() - 16) / 8;
    std::vector<float> iq(pairCount * 2);
    std::memcpy(iq.data(), bytes.data() + 16, iq.size() * sizeof(float));
    EXPECT_NEAR(Energy(iq) / static_cast<double>(pairCount), 1.0, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Types, PluginRecording,
                         testing::Values(RecordingCase{"Ddc", 1, ".ddc"}, RecordingCase{"Audio", 2, ".wav"}),
                         [](const auto& param) { return std::string(param.param.name); });

// ---- The packet filter

// The mode bar's buttons, one bit for each standard.
constexpr uint32_t kP25Only = 1 << 6;

class PluginFilter : public testing::Test {
protected:
    // The played voice of a call.
    static double VoiceEnergyOf(HostedPlugin& plugin, uint32_t talkgroup) {
        return Energy(plugin.Deliver(kRateHz, VoiceCall(talkgroup)));
    }

    Session session_;
};

// The editor proposes the identities that the panel of the latest call shows.
TEST_F(PluginFilter, CallFillsThePanelThatTheEditorReads) {
    {
        HostedPlugin plugin = session_.Start();
        plugin.Deliver(kRateHz, VoiceCall(kTalkgroup));
        plugin.Sync();
        Click(plugin.Window(), kAddRuleButton);
        const HWND editor = WaitForWindow(plugin.UiThreadId(), "Packet filter");
        ASSERT_TRUE(editor);
        Click(editor, kEditorOk);
        ASSERT_TRUE(WaitFor([&] { return !IsWindow(editor) || !IsWindowVisible(editor); }));
    }
    EXPECT_THAT(TextLines(session_.RuleFile()), ElementsAre("APCO;TGID: 101;SID: 4501;Deny"));
}

// A call fills the FDMA panel, from which the editor takes the rule that the user then narrows to the
// talkgroup.
TEST_F(PluginFilter, RuleFromTheEditorMutesItsTalkgroupAlsoAfterARestart) {
    const std::filesystem::path log = session_.Folder() / "calls.csv";
    // P25 alone: with FM on, the host would hear its own audio in place of the muted voice.
    session_.Set(L"EbabledMask", kP25Only);
    session_.Set(L"LogEnable", 1);
    session_.Set(L"LogType", 2);
    session_.Set(L"LogFileName", log);
    double heard = 0;
    {
        HostedPlugin plugin = session_.Start();
        heard = VoiceEnergyOf(plugin, kTalkgroup);
        ASSERT_GT(heard, 0.05 * 0.05 * kRateHz / 2);
        // The logger hears of each record after the panels.
        ASSERT_TRUE(WaitFor([&] { return TextLines(log).size() >= 2; }));

        Click(plugin.Window(), kAddRuleButton);
        const HWND editor = WaitForWindow(plugin.UiThreadId(), "Packet filter");
        ASSERT_TRUE(editor);
        Click(editor, kEditorSidBox);
        Click(editor, kEditorDidBox);
        Click(editor, kEditorOk);
        ASSERT_TRUE(WaitFor([&] { return !IsWindow(editor) || !IsWindowVisible(editor); }));
        Click(plugin.Window(), kFilterEnableButton);
        plugin.Sync();

        EXPECT_LT(VoiceEnergyOf(plugin, kTalkgroup), heard / 1000);
        EXPECT_GT(VoiceEnergyOf(plugin, kOtherTalkgroup), heard / 2);
    }
    EXPECT_THAT(TextLines(session_.RuleFile()), ElementsAre("APCO;TGID: 101;Deny"));
    EXPECT_EQ(session_.ReadNumber(L"AdEnable"), 1u);

    HostedPlugin plugin = session_.Start();
    EXPECT_LT(VoiceEnergyOf(plugin, kTalkgroup), heard / 1000);
    EXPECT_GT(VoiceEnergyOf(plugin, kOtherTalkgroup), heard / 2);
}

// ---- Closing

struct OpenCase {
    const char* name;
    POINT click;
    const char* caption;  // of what it opens
};

class PluginClosing : public testing::TestWithParam<OpenCase> {};

// The host may close the plug-in whatever the user is doing, and while it delivers a block.
TEST_P(PluginClosing, EndsWhatIsOpenAndSavesTheSettings) {
    const Session session;
    // For the error box: logging cannot start there.
    session.Set(L"LogFileName", session.Folder() / "missing" / "calls.csv");
    HostedPlugin plugin = session.Start();
    std::jthread host([&](const std::stop_token& stop) {
        const std::vector<float> call = VoiceCall(kTalkgroup);
        while (!stop.stop_requested()) {
            plugin.Deliver(kRateHz, call);
        }
    });
    Click(plugin.Window(), GetParam().click);
    ASSERT_TRUE(WaitForWindow(plugin.UiThreadId(), GetParam().caption));
    plugin.Close();
    host.request_stop();
    host.join();
    EXPECT_FALSE(plugin.IsOpen());
    EXPECT_THAT(session.ReadBinary(L"WindowPlacement"), SizeIs(sizeof(WINDOWPLACEMENT)));
    EXPECT_EQ(session.ReadNumber(L"LogEnable"), 0u);
}

INSTANTIATE_TEST_SUITE_P(With, PluginClosing,
                         testing::Values(OpenCase{"RuleEditor", kAddRuleButton, "Packet filter"},
                                         OpenCase{"About", kAboutButton, "About"},
                                         OpenCase{"Identifiers", kEditIdentifiersButton, "Identifiers"},
                                         OpenCase{"ErrorBox", kLogEnableButton, "Velma APCO - Error"},
                                         OpenCase{"TypeList", kLogTypeBox, ""}),
                         [](const auto& param) { return std::string(param.param.name); });

// ---- Settings and the host

// It opens centred over the main window, and its buttons are where its user finds them.
TEST(PluginIdentifiers, DialogOpensCentredInItsOwnSize) {
    const Session session;
    HostedPlugin plugin = session.Start();
    Click(plugin.Window(), kEditIdentifiersButton);
    const HWND dialog = WaitForWindow(plugin.UiThreadId(), "Identifiers");
    ASSERT_TRUE(dialog);
    RECT frame{};
    RECT owner{};
    GetWindowRect(dialog, &frame);
    GetWindowRect(plugin.Window(), &owner);
    EXPECT_EQ(std::pair(frame.right - frame.left, frame.bottom - frame.top), std::pair(343L, 120L));
    EXPECT_EQ(frame.left, owner.left + (owner.right - owner.left - (frame.right - frame.left)) / 2);
    EXPECT_EQ(frame.top, owner.top + (owner.bottom - owner.top - (frame.bottom - frame.top)) / 2);
    // The row of edits ends short of the right edge: its last few columns look as they do below the edits.
    RECT client{};
    GetClientRect(dialog, &client);
    const HDC screen = GetDC(dialog);
    const auto marginIsClear = [&] {
        for (LONG x = client.right - 3; x < client.right; ++x) {
            for (LONG y = kIdentifierEditsTop; y < kIdentifierEditsBottom; ++y) {
                if (GetPixel(screen, x, y) != GetPixel(screen, x, kIdentifierEditsBottom + 5)) {
                    return false;
                }
            }
        }
        return true;
    };
    EXPECT_TRUE(WaitFor(marginIsClear));
    ReleaseDC(dialog, screen);
    Click(dialog, kIdentifiersOk);
    EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(dialog); }));
}

TEST(PluginSettings, SurviveARestart) {
    const Session session;
    const std::filesystem::path log = session.Folder() / "elsewhere.csv";
    session.Set(L"LogFileName", log);
    session.Set(L"LogType", 3);
    session.Set(L"RecType", 2);
    session.Set(L"NetWacn", 0xBEE00);
    RECT moved{};
    {
        HostedPlugin plugin = session.Start();
        Click(plugin.Window(), kAgcButton);
        Click(plugin.Window(), kFilterEnableButton);
        // As a user drags it.
        SetWindowPos(plugin.Window(), nullptr, 40, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_ASYNCWINDOWPOS);
        plugin.Sync();
        GetWindowRect(plugin.Window(), &moved);
    }
    ASSERT_EQ(moved.left, 40);
    const auto stored = [&] {
        return std::tuple(session.ReadNumber(L"UseAvc"), session.ReadNumber(L"AdEnable"),
                          session.ReadNumber(L"LogType"), session.ReadNumber(L"RecType"),
                          session.ReadNumber(L"NetWacn"), session.ReadBinary(L"WindowPlacement").size());
    };
    const auto expected = std::tuple(std::optional(1u), std::optional(1u), std::optional(3u),
                                     std::optional(2u), std::optional(0xBEE00u), sizeof(WINDOWPLACEMENT));
    EXPECT_EQ(stored(), expected);

    {
        HostedPlugin plugin = session.Start();
        RECT restored{};
        GetWindowRect(plugin.Window(), &restored);
        EXPECT_TRUE(EqualRect(&restored, &moved));
    }
    EXPECT_EQ(stored(), expected);
}

// The edit shows what the timer uses.
TEST(PluginSettings, StoredLogIntervalIsClamped) {
    const std::pair<uint32_t, uint32_t> cases[] = {
        {0, 1}, {1, 1}, {3600, 3600}, {3601, 3600}, {0xFFFFFFFF, 1}};
    for (const auto& [storedSeconds, usedSeconds] : cases) {
        SCOPED_TRACE(storedSeconds);
        const Session session;
        session.Set(L"LogInterval", storedSeconds);
        session.Start().Close();
        EXPECT_EQ(session.ReadNumber(L"LogInterval"), usedSeconds);
    }
}

// A host may open windows for two receivers. Each window reads and writes its own receiver's settings for
// as long as it lives, while the other is open and after it has closed.
TEST(PluginSettings, EachWindowKeepsToItsReceiver) {
    const Session first;
    const Session second;
    first.Set(L"NxoClientPort", 7001);
    second.Set(L"NxoClientPort", 7002);
    HostedPlugin plugin = first.Start();
    const HWND firstWindow = plugin.Window();
    const HWND secondWindow = plugin.StartAgain(second.Serial());
    ASSERT_NE(secondWindow, firstWindow);
    // The client dialog reads the port as it opens, and writes what it shows as it closes.
    const auto useClientDialog = [&](HWND window) {
        Click(window, kNxoClientButton);
        const HWND dialog = WaitForWindow(plugin.UiThreadId(), "NXO Client");
        ASSERT_TRUE(dialog);
        PostMessageA(dialog, WM_CLOSE, 0, 0);
        plugin.Sync();
    };
    const auto close = [](HWND window) {
        PostMessageA(window, WM_CLOSE, 0, 0);
        ASSERT_TRUE(WaitFor([&] { return !IsWindow(window); }));
    };
    useClientDialog(firstWindow);
    close(firstWindow);
    useClientDialog(secondWindow);
    close(secondWindow);
    EXPECT_EQ(first.ReadNumber(L"NxoClientPort"), 7001u);
    EXPECT_EQ(second.ReadNumber(L"NxoClientPort"), 7002u);
    EXPECT_THAT(second.ReadBinary(L"WindowPlacement"), SizeIs(sizeof(WINDOWPLACEMENT)));
}

// The plug-in copies the host's description of the receiver, which may be shorter than the fields it knows.
TEST(PluginReceiver, DescriptionIsReadNoFurtherThanItsSize) {
    const Session session;
    for (const uint32_t sizeBytes : {uint32_t{sizeof(ReceiverInfo)}, 190u, 390u}) {
        SCOPED_TRACE(sizeBytes);
        HostedPlugin plugin(
            {.pluginFolder = KVD_DIST_DIR, .serial = session.Serial(), .receiverInfoBytes = sizeBytes});
        plugin.Close();
        // The serial was read: the settings went to its key.
        EXPECT_THAT(session.ReadBinary(L"WindowPlacement"), SizeIs(sizeof(WINDOWPLACEMENT)));
        RegDeleteTreeW(HKEY_CURRENT_USER, SettingsKeyOf(session.Serial()).c_str());
    }
}

// The name goes into as much of the buffer as the host gives, and only to a host that the plug-in serves.
TEST(PluginHost, InitRefusesUnknownHostsAndCutsTheName) {
    const Library plugin(std::filesystem::path(KVD_DIST_DIR) / "Velmar_KVD-390.dll");
    const auto init = plugin.Export<PluginInitFunction>("kplPluginInit");
    constexpr char kUntouched = '#';
    struct InitCase {
        const char* hostId;
        int32_t bufferBytes;
        int32_t capabilities;
        std::string name;  // what the buffer holds afterwards, up to the bytes given
    };
    // In this order: a host of variant 0 makes it so for the module's life.
    const InitCase cases[] = {
        {"TEST0016", 32, 0, std::string(32, kUntouched)},
        {"015", 32, 0, std::string(32, kUntouched)},
        {"TEST0015", 32, 0x3A1, std::string("Velmar APCO P25 Phase 2").append(9, '\0')},
        {"TEST0013", 10, 0x381, "Velmar APC"},
        {"TEST0015", 23, 0x381, "Velmar APCO P25 Phase 2"},
    };
    for (const InitCase& test : cases) {
        SCOPED_TRACE(testing::Message() << test.hostId << ", " << test.bufferBytes);
        std::string buffer(64, kUntouched);
        EXPECT_EQ(init(0, test.hostId, buffer.data(), test.bufferBytes), test.capabilities);
        EXPECT_EQ(buffer.substr(0, test.name.size()), test.name);
        EXPECT_EQ(buffer.find_first_not_of(kUntouched, test.name.size()), std::string::npos);
    }
}

struct HostCase {
    const char* hostId;
    bool declinesFirstStart;
};

class PluginHost : public testing::TestWithParam<HostCase> {};

TEST_P(PluginHost, SeesItsRequestsInOrder) {
    const Session session;
    std::vector<RecordedRequest> requests;
    {
        HostedPlugin plugin = session.Start(GetParam().hostId);
        EXPECT_EQ(plugin.DeclinedFirstStart(), GetParam().declinesFirstStart);
        // Values that the plug-in holds already, and ones that it corrects.
        plugin.Notify(HostNotification::DemodMode, kRequiredDemodMode);
        plugin.Notify(HostNotification::DemodMode, 3);
        plugin.Notify(HostNotification::Bandwidth, kRequiredBandwidthHz);
        plugin.Notify(HostNotification::Bandwidth, 6250);
        plugin.Notify(HostNotification::HostOption, 0);
        plugin.Notify(HostNotification::HostOption, 1);
        plugin.Sync();
        plugin.Close();
        requests = plugin.Requests();
        // Once it has gone, the plug-in ignores the host.
        plugin.Notify(HostNotification::DemodMode, 3);
        plugin.Notify(HostNotification::Close);
        EXPECT_EQ(plugin.Requests(), requests);
    }
    using enum HostRequest;
    const std::vector<RecordedRequest> expected{
        {SetDemodMode, kRequiredDemodMode},
        {SetBandwidth, kRequiredBandwidthHz},
        {SetHostOption, 0},
        {SetActivity, kActivityDecoding},
        // Once the host's start call has returned.
        {SetActivity, kActivityDecoding},
        {SetDemodMode, kRequiredDemodMode},
        {SetBandwidth, kRequiredBandwidthHz},
        {SetHostOption, 0},
        {SetActivity, kActivityIdle},
        {PluginClosed, 0, 23, "Velmar APCO P25 Phase 2"},
    };
    EXPECT_EQ(requests, expected);
}

INSTANTIATE_TEST_SUITE_P(Variants, PluginHost,
                         testing::Values(HostCase{"TEST0013", false}, HostCase{"TEST0015", true}),
                         [](const auto& param) { return std::string(param.param.hostId); });

}  // namespace
