// Without its voice hardware the plug-in retries the codec every 8 s of audio. A retry can start the codec
// manager and wait for it, but the host's audio thread must never wait for that, nor for the window.
#include <gmock/gmock.h>

#include <functional>

#include "codec/Descendants.h"
#include "codec/StandinBus.h"
#include "host/Pacer.h"
#include "plugin_e2e/PluginSession.h"
#include "support/WaitFor.h"

namespace {

using namespace e2e;

constexpr uint32_t kPlayedS = 30;
constexpr uint32_t kBlocksPerS = 50;
constexpr size_t kVoiceFramesPerS = 50;
constexpr uint32_t kLossAtS = 5;
constexpr uint32_t kReturnAtS = 15;  // after the first retry without the hardware, before the second
// Waiting for the codec held up the audio and the window for 100 ms and more at each retry that found no
// hardware, one every 8 s.
// A loaded machine holds up a thread too, now and then: the audio past a dropout once in a call, the window
// for up to 70 ms more than once. So each has a limit for its second-longest wait and one for its longest.
constexpr double kDropoutMs = 20;  // a host's audio thread that waits longer is heard to drop out
constexpr double kLongestNotificationMs = 50;
constexpr double kSecondWindowWaitMs = 100;
constexpr double kLongestWindowWaitMs = 250;
constexpr DWORD kRetriesWithoutHardware = 3;

// What the hardware does during the call, and how the test tells that the plug-in has kept up with it.
struct Loss {
    const char* pluginFolder;
    std::function<void()> lose;
    std::function<void()> giveBack;
    std::function<bool()> isRecovered;
};

class CodecRetries : public testing::TestWithParam<const char*> {
protected:
    Loss LossNamed(std::string_view name);

    Session session_;
    Descendants descendants_;
    size_t replug_ = 0;
};

Loss CodecRetries::LossNamed(std::string_view name) {
    if (name == "UnpluggedModule") {
        IUsbBus& bus = EmptyBusIn(kModuleFolder);
        const size_t module = bus.Plug(BridgeKind::Module);
        return {KVD_BIN_DIR "/with-module", [&bus, module] { bus.Unplug(module); },
                [&bus, this] { replug_ = bus.Plug(BridgeKind::Module); },
                [&bus, this] { return bus.Report(replug_).isOpen; }};
    }
    if (name == "KilledManager") {
        return {KVD_BIN_DIR "/with-board", [this] { descendants_.KillManagers(); }, [] {},
                [this] { return !descendants_.Managers().empty(); }};
    }
    // A manager is started for each retry, and finds no board.
    return {KVD_DIST_DIR, [] {}, [] {}, [this] { return descendants_.Count() > kRetriesWithoutHardware; }};
}

// The window's thread is asked to answer again and again, as a user's clicks would.
class WindowWatch {
public:
    explicit WindowWatch(HostedPlugin& plugin)
        : thread_([this, &plugin](const std::stop_token& stop) {
              while (!stop.stop_requested()) {
                  longest_.Time([&] { plugin.Sync(); });
              }
          }) {}

    const LongestCall& Stop() {
        thread_.request_stop();
        thread_.join();
        return longest_;
    }

private:
    LongestCall longest_;
    std::jthread thread_;
};

TEST_P(CodecRetries, NeverHoldUpTheAudioNorTheWindow) {
    const Loss loss = LossNamed(GetParam());
    HostedPlugin plugin = session_.Start("TEST0013", loss.pluginFolder);
    WindowWatch window(plugin);

    // One long call, so that nothing but the codec's answers puts off the retries.
    const std::vector<float> call = VoiceCall(kTalkgroup, kPlayedS * kVoiceFramesPerS);
    const size_t blockFrames = kRateHz / kBlocksPerS;
    Pacer pacer(kRateHz);
    for (size_t played = 0; played < size_t{kPlayedS} * kRateHz; played += blockFrames) {
        if (played == size_t{kLossAtS} * kRateHz) {
            loss.lose();
        } else if (played == size_t{kReturnAtS} * kRateHz) {
            loss.giveBack();
        }
        pacer.Wait(blockFrames);
        plugin.Deliver(kRateHz, std::span(call).subspan(played, blockFrames));
    }

    const LongestCall& audio = plugin.AudioNotifications();
    EXPECT_LT(audio.RunnerUpMs(), kDropoutMs);
    EXPECT_LT(audio.Ms(), kLongestNotificationMs);
    const LongestCall& windowWaits = window.Stop();
    EXPECT_LT(windowWaits.RunnerUpMs(), kSecondWindowWaitMs);
    EXPECT_LT(windowWaits.Ms(), kLongestWindowWaitMs);
    EXPECT_TRUE(WaitFor(loss.isRecovered)) << "the codec was not retried";
}

INSTANTIATE_TEST_SUITE_P(Without, CodecRetries,
                         testing::Values("NoHardware", "UnpluggedModule", "KilledManager"),
                         [](const testing::TestParamInfo<const char*>& caseInfo) {
                             return std::string(caseInfo.param);
                         });

}  // namespace
