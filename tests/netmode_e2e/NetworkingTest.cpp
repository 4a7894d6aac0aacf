// Two plug-ins, each loaded from a folder of its own by a host of its own, as a networking server and its
// client on loopback. The client is worked as its user works it, by the mouse. The server's decoder library
// is watched at its boundary, so that what the client sets is seen to arrive where the decoding happens.
#include <winsock2.h>

#include <gmock/gmock.h>

#include <atomic>
#include <optional>
#include <thread>

#include "foundation/Paths.h"
#include "host/Block.h"
#include "host/Demonstration.h"
#include "host/HostedPlugin.h"
#include "host/Registry.h"
#include "netmode_e2e/DecoderSpy.h"
#include "support/ScratchFolder.h"
#include "support/WaitFor.h"
#include "transmitter/Phase2.h"

namespace {

using testing::HasSubstr;
using testing::Not;

constexpr char kHostId[] = "TEST0015";  // host variant 1, in which a server may start by itself
constexpr char kServerSerial[] = "90000001";
constexpr char kClientSerial[] = "90000002";

// In the main window's client area: the middles of its controls.
constexpr POINT kFmModeButton{105, 15};
constexpr POINT kSecondSlotActivate{335, 234};
constexpr RECT kSecondSlotLight{313, 167, 373, 177};
constexpr POINT kAgcButton{165, 523};
constexpr POINT kNxoServerButton{230, 523};
constexpr POINT kNxoClientButton{295, 523};
constexpr POINT kDecoderButton{508, 523};
constexpr POINT kAnalyzerButton{573, 523};
// On the Analyzer page, within the plots and clear of their scales.
constexpr RECT kFirstEyePlot{40, 110, 280, 280};
constexpr RECT kQualityPlot{60, 370, 580, 470};
// In a networking dialog's: "Connect" or "Activate", and "Close".
constexpr POINT kConnectButton{100, 355};
constexpr POINT kActivateButton = kConnectButton;
constexpr POINT kCloseButton{295, 355};

constexpr int32_t kTunedFrequencyHz = 851'012'500;

const std::vector<std::string> kClientRules = {"APCO;TGID: 100;Deny", "APCO;SID: 5;Allow"};

std::filesystem::path RuleFileOf(const std::string& serial) {
    return std::filesystem::path(TmyGetPersonalFolder().CStr()) / "Tarvex" / "APCO2" /
           ("PacketFilter_" + serial + ".txt");
}

void ForgetReceiver(const std::string& serial) {
    RegDeleteTreeW(HKEY_CURRENT_USER, SettingsKeyOf(serial).c_str());
    std::error_code ignored;
    std::filesystem::remove(RuleFileOf(serial), ignored);
}

std::optional<DWORD> ReadSetting(const std::string& serial, const wchar_t* name) {
    DWORD value = 0;
    DWORD size = sizeof value;
    if (RegGetValueW(HKEY_CURRENT_USER, SettingsKeyOf(serial).c_str(), name, RRF_RT_REG_DWORD, nullptr,
                     &value, &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    return value;
}

// A port that nothing listens on, yet.
uint16_t FreePort() {
    const SOCKET probe = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int size = sizeof address;
    bind(probe, reinterpret_cast<const sockaddr*>(&address), size);
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size);
    closesocket(probe);
    return ntohs(address.sin_port);
}

bool Accepts(uint16_t port) {
    const SOCKET probe = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    const bool connected = connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    closesocket(probe);
    return connected;
}

// A press and a release, as the user's pointer makes them. Posted, since a click may open a modal loop.
void Click(HWND window, POINT at) {
    const LPARAM where = MAKELPARAM(at.x, at.y);
    PostMessageA(window, WM_MOUSEMOVE, 0, where);
    PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, where);
    PostMessageA(window, WM_LBUTTONUP, 0, where);
}

struct DialogSearch {
    const std::string& caption;
    HWND found = nullptr;
};

BOOL CALLBACK TakeIfSought(HWND window, LPARAM context) {
    auto& search = *reinterpret_cast<DialogSearch*>(context);
    char text[64]{};
    GetWindowTextA(window, text, sizeof text);
    if (IsWindowVisible(window) && text == search.caption) {
        search.found = window;
    }
    return !search.found;
}

// A visible top-level window of the plug-in whose main window is given.
HWND FindDialog(HWND mainWindow, const std::string& caption) {
    DialogSearch search{caption};
    EnumThreadWindows(GetWindowThreadProcessId(mainWindow, nullptr), TakeIfSought,
                      reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// How many pixels in `area` of the window are of the kind wanted.
template <class Wanted>
int CountPixels(HWND window, const RECT& area, Wanted wanted) {
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    const HDC windowDc = GetDC(window);
    const HDC copy = CreateCompatibleDC(windowDc);
    const HBITMAP bitmap = CreateCompatibleBitmap(windowDc, width, height);
    const HGDIOBJ before = SelectObject(copy, bitmap);
    BitBlt(copy, 0, 0, width, height, windowDc, area.left, area.top, SRCCOPY);
    int count = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            count += wanted(GetPixel(copy, x, y));
        }
    }
    SelectObject(copy, before);
    DeleteObject(bitmap);
    DeleteDC(copy);
    ReleaseDC(window, windowDc);
    return count;
}

// Neither the plots' background nor their grid.
int CountTracePixels(HWND window, const RECT& area) {
    return CountPixels(window, area, [](COLORREF pixel) { return pixel != 0x340707 && pixel != 0xA86E6E; });
}

int CountLitPixels(HWND window, const RECT& area) {
    return CountPixels(window, area, [](COLORREF pixel) {
        return GetGValue(pixel) > 200 && GetRValue(pixel) < 100 && GetBValue(pixel) < 100;
    });
}

class Networking : public testing::Test {
protected:
    Networking() {
        WSADATA data;
        WSAStartup(MAKEWORD(2, 2), &data);
        ForgetReceiver(kServerSerial);
        ForgetReceiver(kClientSerial);
        port_ = FreePort();
    }

    ~Networking() override {
        feeder_ = {};
        client_.reset();
        server_.reset();
        ForgetReceiver(kServerSerial);
        ForgetReceiver(kClientSerial);
        WSACleanup();
    }

    // From a copy of the plug-in whose decoder library is watched. As a server it listens once this returns;
    // while it waits for a client its decoder hears nothing.
    void StartServer(const std::vector<Setting>& settings, bool serve = true) {
        const std::filesystem::path folder = CopyPlugin("server");
        const std::filesystem::path decoder = folder / "Velmar_KVD-390" / "sigdec.dll";
        std::filesystem::rename(decoder, decoder.parent_path() / kRealDecoderName);
        std::filesystem::copy_file(KVD_BIN_DIR "/decoder_spy.dll", decoder);
        spy_ = decoder;

        WriteSetting(kServerSerial, {L"NxoServerAutoStart", serve ? 1u : 0u});
        WriteSetting(kServerSerial, {L"NxoServerPort", uint32_t{port_}});
        for (const Setting& setting : settings) {
            WriteSetting(kServerSerial, setting);
        }
        server_.emplace(HostSetup{folder, kHostId, kServerSerial});
        server_->Notify(HostNotification::Frequency, kTunedFrequencyHz);
        ASSERT_TRUE(!serve || WaitFor([this] { return Accepts(port_); }));
    }

    // Plays a signal to the server in real time: by default the host's demonstration over and over, a Phase 1
    // call and then a Phase 2 call in each time slot. A signal played once is followed by nothing.
    void FeedServer(MemorySignal signal = Demonstration(), bool loop = true) {
        feeder_ = std::jthread([this, signal = std::move(signal), loop](const std::stop_token& stop) mutable {
            Feed feed(signal, loop);
            const auto blockTime = std::chrono::milliseconds(20);
            for (auto due = std::chrono::steady_clock::now(); !stop.stop_requested(); due += blockTime) {
                const std::span<const float> block = feed.NextBlock();
                if (block.empty()) {
                    fed_ = true;
                    return;
                }
                server_->Deliver(signal.RateHz(), block);
                std::this_thread::sleep_until(due);
            }
        });
    }

    // Starts the client's plug-in and opens its networking dialog from the main window.
    HWND OpenClient(const std::vector<Setting>& settings) {
        WriteSetting(kClientSerial, {L"NxoClientName", L"127.0.0.1"});
        WriteSetting(kClientSerial, {L"NxoClientPort", uint32_t{port_}});
        for (const Setting& setting : settings) {
            WriteSetting(kClientSerial, setting);
        }
        client_.emplace(HostSetup{CopyPlugin("client"), kHostId, kClientSerial});
        Click(client_->Window(), kNxoClientButton);
        HWND dialog = nullptr;
        EXPECT_TRUE(
            WaitFor([&] { return (dialog = FindDialog(client_->Window(), "NXO Client")) != nullptr; }));
        return dialog;
    }

    void ConnectClient(const std::vector<Setting>& settings) { Click(OpenClient(settings), kConnectButton); }

    // What the server's decoder has been told since `mark`, a line for each call.
    std::string ServerDecoderCalls(size_t mark = 0) const {
        const HMODULE spy = GetModuleHandleW(spy_.c_str());
        const auto calls = reinterpret_cast<SpyCallsFunction>(
            reinterpret_cast<void*>(spy ? GetProcAddress(spy, "SpyCalls") : nullptr));
        if (!calls) {
            ADD_FAILURE() << "the server's plug-in has not loaded its decoder library";
            return "\n";
        }
        std::string text(calls(nullptr, 0), '\0');
        text.resize(std::min(text.size(), calls(text.data(), text.size())));
        return '\n' + text.substr(std::min(mark, text.size()));
    }

    [[nodiscard]] bool ServerDecoderHears(const std::string& call, size_t mark = 0) const {
        return WaitFor(
            [&] { return ServerDecoderCalls(mark).find('\n' + call + '\n') != std::string::npos; });
    }

    size_t Mark() const { return ServerDecoderCalls().size() - 1; }

    ScratchFolder folder_;
    uint16_t port_ = 0;
    std::filesystem::path spy_;
    std::optional<HostedPlugin> server_;
    std::optional<HostedPlugin> client_;
    std::atomic<bool> fed_ = false;
    std::jthread feeder_;

private:
    std::filesystem::path CopyPlugin(const std::string& name) const {
        const std::filesystem::path copy = folder_ / name;
        std::filesystem::copy(KVD_DIST_DIR, copy, std::filesystem::copy_options::recursive);
        return copy;
    }
};

// The hello carries the client's modes, recorder, identifiers and filter; its buttons then carry the rest.
// While the server waits for a client, the receiver is its user's again: the host plays its own audio, and
// the decoder keeps its time on silence.
TEST_F(Networking, IdleServerLeavesTheHostItsAudioAndFeedsTheDecoderSilence) {
    StartServer({});
    MemorySignal signal = Demonstration();
    const std::vector<float> tone(signal.RateHz() / 50, 0.25f);
    EXPECT_TRUE(WaitFor([&] {
        server_->Deliver(signal.RateHz(), tone);
        return ServerDecoderCalls().find("\nHears silence\n") != std::string::npos;
    }));
    Feed feed(signal, /*loop=*/false);
    const size_t mark = Mark();
    size_t differing = 0;
    for (std::span<const float> block; !(block = feed.NextBlock()).empty();) {
        differing +=
            server_->Deliver(signal.RateHz(), block) != Block::FromAudio(signal.RateHz(), block).ToAudio();
    }
    EXPECT_EQ(differing, 0u);
    EXPECT_THAT(ServerDecoderCalls(mark), Not(HasSubstr("Hears sound")));
}

TEST_F(Networking, ClientOperatesTheServersDecoder) {
    StartServer({{L"EbabledMask", 0xC0u}, {L"RecEnable", 0u}, {L"RecType", 2u}});
    std::filesystem::create_directories(RuleFileOf(kClientSerial).parent_path());
    SetFileContents(RuleFileOf(kClientSerial), kClientRules[0] + "\r\n" + kClientRules[1] + "\r\n");
    const size_t beforeHello = Mark();
    ConnectClient({{L"EbabledMask", 0x40u},
                   {L"AdEnable", 1u},
                   {L"RecEnable", 1u},
                   {L"NetIdsAuto", 0u},
                   {L"NetWacn", 0xBEE00u},
                   {L"NetSystemId", 0x3A1u},
                   {L"NetCc", 0x293u}});

    EXPECT_TRUE(ServerDecoderHears("RemoveStandard 7", beforeHello));
    EXPECT_TRUE(ServerDecoderHears("SetNetIds 781824 929 659 0", beforeHello));
    EXPECT_TRUE(ServerDecoderHears("SetFilterRules " + kClientRules[0] + ' ' + kClientRules[1], beforeHello));
    EXPECT_TRUE(ServerDecoderHears("SetFilterEnabled 1", beforeHello));
    EXPECT_TRUE(WaitFor([] { return ReadSetting(kServerSerial, L"EbabledMask") == 0x40u; }));

    // Each needs the server's reply: without full control it would not leave the client.
    const size_t beforeClicks = Mark();
    Click(client_->Window(), kAgcButton);
    EXPECT_TRUE(ServerDecoderHears("SetAgc 1", beforeClicks));
    Click(client_->Window(), kFmModeButton);
    EXPECT_TRUE(ServerDecoderHears("AddStandard 7", beforeClicks));
    EXPECT_TRUE(WaitFor([] { return ReadSetting(kServerSerial, L"EbabledMask") == 0xC0u; }));

    // The server keeps what it was told, but for the AGC, which stays its user's. A client records DDC only.
    client_.reset();
    server_.reset();
    EXPECT_EQ(ReadSetting(kServerSerial, L"RecEnable"), 1u);
    EXPECT_EQ(ReadSetting(kServerSerial, L"RecType"), 1u);
    EXPECT_EQ(ReadSetting(kServerSerial, L"UseAvc"), 0u);
    EXPECT_EQ(FileContents(RuleFileOf(kServerSerial)), kClientRules[0] + "\r\n" + kClientRules[1] + "\r\n");
}

// The client draws the server's eye pattern and quality, and its lights, panels and call log follow the
// server's records. Its TDMA 2 panel takes a click only while it shows a call, and the server alone never
// chooses the second slot.
TEST_F(Networking, ClientShowsAndLogsTheServersCalls) {
    StartServer({});
    FeedServer();
    const std::filesystem::path log = folder_ / "calls.csv";
    const HWND dialog = OpenClient({{L"LogEnable", 1u}, {L"LogType", 2u}, {L"LogFileName", log.wstring()}});
    // The dialog would hide the plots.
    SetWindowPos(dialog, nullptr, 2000, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_EQ(CountLitPixels(client_->Window(), kSecondSlotLight), 0);
    Click(client_->Window(), kAnalyzerButton);
    // Until the client is connected it has nothing to show, since its host plays it nothing.
    EXPECT_TRUE(WaitFor([&] {
        return CountTracePixels(client_->Window(), kFirstEyePlot) +
                   CountTracePixels(client_->Window(), kQualityPlot) ==
               0;
    }));
    Click(dialog, kConnectButton);
    EXPECT_TRUE(WaitFor([&] { return CountTracePixels(client_->Window(), kFirstEyePlot) > 500; }));
    EXPECT_TRUE(WaitFor([&] { return CountTracePixels(client_->Window(), kQualityPlot) > 50; }));
    Click(client_->Window(), kDecoderButton);
    EXPECT_TRUE(WaitFor([&] { return CountLitPixels(client_->Window(), kSecondSlotLight) > 0; }));

    // A click now and then, until one finds the panel showing a call.
    const auto chosen = [this] {
        return ServerDecoderCalls().find("\nSelectTimeslot 1\n") != std::string::npos;
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!chosen() && std::chrono::steady_clock::now() < deadline) {
        Click(client_->Window(), kSecondSlotActivate);
        (void)WaitFor(chosen, std::chrono::milliseconds(200));
    }
    EXPECT_TRUE(chosen());
    EXPECT_TRUE(WaitFor([&] {
        const std::string calls = FileContents(log);
        return calls.find(",101,") != std::string::npos && calls.find(",303,") != std::string::npos;
    }));

    // In mid-traffic, first the client and then the server.
    client_.reset();
    feeder_ = {};
    server_.reset();
}

// A Phase 2 call on the second time slot alone, after the broadcast that names the network.
MemorySignal SecondSlotCall() {
    constexpr tx::NetIds kNetwork{.wacn = 0xBEE00, .systemId = 0x3A5, .colorCode = 0x293};
    constexpr size_t kVoiceSuperframes = 10;
    const tx::Channel channel;
    const tx::SlotTraffic first = tx::NetworkStatusTraffic(kNetwork, 2);
    tx::SlotTraffic second = first;
    tx::Append(second,
               tx::CallTraffic({.talkgroup = 303, .source = 4503}, kNetwork.colorCode,
                               tx::RandomVoice(kVoiceSuperframes * tx::kHalfRateFramesPerSuperframe)));
    std::vector<float> audio = tx::Quiet(0.5, channel);
    tx::Append(audio, tx::Modulate(tx::Superframes(tx::Direction::Outbound, kNetwork, first, second),
                                   tx::Modulation::HDqpsk, channel));
    return {channel.rateHz, std::move(audio)};
}

// Phase 2 voice follows the busy slot while the other is free, and goes back to the first slot once the
// second has gone quiet. The plug-in here is no server: its own decoder page chooses.
TEST_F(Networking, VoiceFollowsTheBusySlotAndFallsBackToTheFirst) {
    StartServer({}, /*serve=*/false);
    const size_t beforeCall = Mark();
    FeedServer(SecondSlotCall(), /*loop=*/false);
    const auto sinceFollowing = [&] {
        const std::string calls = ServerDecoderCalls(beforeCall);
        return calls.substr(std::min(calls.find("\nSelectTimeslot 1\n"), calls.size()));
    };
    ASSERT_TRUE(ServerDecoderHears("SelectTimeslot 1", beforeCall));
    ASSERT_TRUE(WaitFor([this] { return fed_.load(); }, std::chrono::minutes(1)));
    // Each record of the call chooses the second slot again, and the quiet after it the first, once.
    EXPECT_TRUE(WaitFor([&] { return sinceFollowing().ends_with("\nSelectTimeslot 0\n"); }));
    EXPECT_THAT(sinceFollowing(), Not(HasSubstr("SelectTimeslot 0\nSelectTimeslot 1")));
}

// Closing the server's dialog in mid-traffic ends server mode and says "End" to the client, by the close box
// as by the button; the dialog can then be opened anew, and the client comes back.
TEST_F(Networking, ServerModeEndsWithItsDialogHoweverItIsClosed) {
    const std::string hello = "SetNetIds 1 2 3 0";
    StartServer({});
    FeedServer();
    ConnectClient({{L"NetIdsAuto", 0u}, {L"NetWacn", 1u}, {L"NetSystemId", 2u}, {L"NetCc", 3u}});
    ASSERT_TRUE(ServerDecoderHears(hello));

    PostMessageA(FindDialog(server_->Window(), "NXO Server"), WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(WaitFor([this] { return !Accepts(port_); }));
    const size_t afterClose = Mark();

    // The server started by itself once, and now waits for its user.
    Click(server_->Window(), kNxoServerButton);
    HWND dialog = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (dialog = FindDialog(server_->Window(), "NXO Server")) != nullptr; }));
    EXPECT_FALSE(Accepts(port_));
    Click(dialog, kActivateButton);
    EXPECT_TRUE(WaitFor([this] { return Accepts(port_); }));
    Click(FindDialog(client_->Window(), "NXO Client"), kConnectButton);
    EXPECT_TRUE(ServerDecoderHears(hello, afterClose));

    Click(dialog, kCloseButton);
    EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(dialog) && !Accepts(port_); }));
}

}  // namespace
