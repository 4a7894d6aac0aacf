// From discriminator audio to the host's block, through sigdec.dll and the manager as a process of its own.
#include "codec/Descendants.h"
#include "codec/PipeEnd.h"
#include "codec/Receiver.h"
#include "codec/StandinBus.h"

namespace {

constexpr char kWithModule[] = KVD_BIN_DIR "/with-module";
constexpr char kWithBoard[] = KVD_BIN_DIR "/with-board";

bool IsSignalled(const UniqueHandle& object) {
    return WaitFor([&] { return WaitForSingleObject(object.Get(), 0) == WAIT_OBJECT_0; });
}

// The exit code is read only after the process has ended, because until then Windows reports it as
// still active. The initial 1 is not a success either.
bool EndsWell(const UniqueHandle& process) {
    DWORD code = 1;
    return IsSignalled(process) && GetExitCodeProcess(process.Get(), &code) && code == 0;
}

class DecoderLibraryTest : public testing::Test {
protected:
    // A test may have moved to another folder, which belongs to the whole process and would carry
    // over to the next test.
    void TearDown() override { SetCurrentDirectoryA(KVD_BIN_DIR); }

    Descendants descendants_;
};

TEST_F(DecoderLibraryTest, DirectModulePlaysPhase2) {
    IUsbBus& bus = EmptyBusIn(kModuleFolder);
    const size_t module = bus.Plug(BridgeKind::Module);
    {
        // The receiver lives in a scope of its own, because the module has to be closed by the
        // time the bus is asked for its report.
        Receiver receiver(kWithModule);
        receiver.Decoder().OpenCodec(false);
        ASSERT_TRUE(receiver.Decoder().IsCodecReady());
        EXPECT_EQ(receiver.CodecSerial(), "MODULE00");
        EXPECT_TRUE(receiver.PlaysPhase2Call(1));
    }
    EXPECT_FALSE(bus.Report(module).isOpen);
    EXPECT_EQ(bus.Report(module).faults, 0);
}

TEST_F(DecoderLibraryTest, VoiceComesBackAfterAnUnpluggedModule) {
    IUsbBus& bus = EmptyBusIn(kModuleFolder);
    const size_t module = bus.Plug(BridgeKind::Module);
    Receiver receiver(kWithModule);
    ASSERT_TRUE(receiver.OpenCodec(false));

    bus.Unplug(module);
    // The replacement has a serial number of its own, so MODULE01 below proves that the codec was
    // opened anew.
    bus.Plug(BridgeKind::Module);
    ASSERT_TRUE(receiver.RecoversCodec());
    EXPECT_EQ(receiver.CodecSerial(), "MODULE01");
    EXPECT_TRUE(receiver.PlaysPhase2Call(2));
}

TEST_F(DecoderLibraryTest, VoiceComesBackAfterAKilledManager) {
    ASSERT_TRUE(SetCurrentDirectoryA(KVD_BIN_DIR "/with-board/Velmar_KVD-390"));  // has a false rundll32.exe
    Receiver receiver(kWithBoard);
    ASSERT_TRUE(receiver.OpenCodec(true));
    // The serial number comes from the manager, so once it is here there is a running manager to
    // kill.
    ASSERT_TRUE(WaitFor([&] { return receiver.CodecSerial() == "BOARD001"; }));

    descendants_.KillManagers();
    ASSERT_TRUE(receiver.RecoversCodec());
    EXPECT_TRUE(receiver.PlaysPhase2Call(3));
}

TEST_F(DecoderLibraryTest, TwoProcessesShareABoardAThirdClientIsRefusedAndTheManagerEnds) {
    // Both events exist before the other process starts, so it can find them by name. They are
    // reset by hand and therefore stay set, however late either side looks.
    const UniqueHandle otherIsConnected(CreateEventA(nullptr, TRUE, FALSE, "OtherReceiverConnected"));
    const UniqueHandle go(CreateEventA(nullptr, TRUE, FALSE, "OtherReceiverGo"));
    {
        Receiver receiver(kWithBoard);
        Receiver oneTooMany(kWithBoard);
        const UniqueHandle other =
            Descendants::Start(std::string("other_receiver.exe \"") + kWithBoard + '"');
        // The order matters: the other process and this receiver must both hold a channel before
        // the third client tries. The other process is told to go on only after that refusal.
        ASSERT_TRUE(IsSignalled(otherIsConnected));
        ASSERT_TRUE(receiver.OpenCodec(false));
        oneTooMany.Decoder().OpenCodec(false);
        EXPECT_FALSE(oneTooMany.Decoder().IsCodecReady());

        SetEvent(go.Get());
        // Both processes have their calls while they share the board.
        EXPECT_TRUE(receiver.PlaysPhase2Call(4));
        EXPECT_TRUE(EndsWell(other));
    }
    // Where the first was too slow to start there is a second, which found the board taken.
    const std::vector<UniqueHandle> managers = descendants_.Managers();
    EXPECT_FALSE(managers.empty());
    for (const UniqueHandle& manager : managers) {
        EXPECT_TRUE(EndsWell(manager));
    }
}

TEST_F(DecoderLibraryTest, WithoutHardwareTheShippedLibraryIsRefusedAndPlaysPhase1) {
    Receiver receiver(KVD_DIST_DIR);
    receiver.Decoder().OpenCodec(false);
    EXPECT_FALSE(receiver.Decoder().IsCodecReady());
    EXPECT_EQ(receiver.CodecSerial(), std::string(8, '\0'));
    // The manager was started, found nothing to offer and ended. All of them must be gone before
    // the test starts one itself below, so that the status it reads comes from that one.
    EXPECT_GT(descendants_.Count(), 0u);
    EXPECT_TRUE(WaitFor([&] { return descendants_.Managers().empty(); }));
    // This call must play although no codec is ready.
    EXPECT_TRUE(receiver.PlaysPhase1Call());

    // What the decoder was told, and keeps to itself.
    const UniqueHandle manager =
        Descendants::Start("rundll32.exe sigdec.dll,RunP25BManager", KVD_DIST_DIR "/Velmar_KVD-390");
    // The status 1 is the refusal for want of a free channel, and the manager still has to end
    // with exit code 0.
    EXPECT_EQ(PipeEnd::Connect().Read(), Bytes{1});
    EXPECT_TRUE(EndsWell(manager));
}

}  // namespace
