#include "codec/win32/FtdiCodec.h"

#include "codec/PortChecks.h"
#include "codec/StandinBus.h"

namespace {

class FtdiCodecTest : public testing::Test {
protected:
    IUsbBus& bus_ = EmptyBusIn(kModuleFolder);
    FtdiCodec codec_{kModuleFolder};
};

TEST_F(FtdiCodecTest, PassesOverEveryDeviceThatIsNoWorkingModule) {
    const size_t other = bus_.Plug(BridgeKind::OtherProduct);
    const size_t rejected[] = {bus_.Plug(BridgeKind::MiswiredModule), bus_.Plug(BridgeKind::SilentModule),
                               bus_.Plug(BridgeKind::ComplainingModule)};
    EXPECT_FALSE(codec_.Open());
    EXPECT_FALSE(codec_.IsModeAcknowledged());
    EXPECT_EQ(codec_.Serial(), "");

    bus_.Plug(BridgeKind::Module);
    const size_t spare = bus_.Plug(BridgeKind::Module);
    ASSERT_TRUE(codec_.Open());
    EXPECT_TRUE(codec_.IsModeAcknowledged());
    EXPECT_EQ(codec_.Serial(), "MODULE04");

    EXPECT_EQ(bus_.Report(other).opens + bus_.Report(spare).opens, 0);
    for (const size_t bridge : rejected) {
        EXPECT_EQ(bus_.Report(bridge).opens, 2);
        EXPECT_FALSE(bus_.Report(bridge).isOpen);
    }
}

TEST(FtdiCodec, FindsNoModuleWithoutAFullDriver) {
    EXPECT_FALSE(FtdiCodec(KVD_BIN_DIR "/nowhere").Open());

    IUsbBus& bus = EmptyBusIn(KVD_BIN_DIR "/old-driver");
    const size_t module = bus.Plug(BridgeKind::Module);
    EXPECT_FALSE(FtdiCodec(KVD_BIN_DIR "/old-driver").Open());
    EXPECT_EQ(bus.Report(module).opens, 1);
}

TEST_F(FtdiCodecTest, CarriesVoiceAndBothModes) {
    const size_t module = bus_.Plug(BridgeKind::Module);
    ASSERT_TRUE(codec_.Open());
    EXPECT_TRUE(AnswersMode(codec_, VocoderMode::RateWords));
    EXPECT_TRUE(CarriesVoice(codec_, 0, 10));

    ASSERT_TRUE(codec_.Open());
    EXPECT_EQ(codec_.Mode(), VocoderMode::RateIndex);
    EXPECT_TRUE(AnswersMode(codec_));

    codec_.Close();
    EXPECT_FALSE(bus_.Report(module).isOpen);
    EXPECT_EQ(bus_.Report(module).faults, 0);
}

TEST_F(FtdiCodecTest, LosesNothingOfASuperframeThatIsCollectedLate) {
    const size_t module = bus_.Plug(BridgeKind::Module);
    ASSERT_TRUE(codec_.Open());
    for (int number = 0; number < 18; ++number) {
        codec_.QueueVoice(NumberedFrame(number));
    }
    ASSERT_TRUE(WaitFor([&] { return bus_.Report(module).packets == 1 + 18; }));
    for (int number = 0; number < 18; ++number) {
        ASSERT_EQ(NextPcm(codec_), TraceOf(NumberedFrame(number))) << "frame " << number;
    }
}

TEST_F(FtdiCodecTest, TakesOnlyAnswersOfTheRightTypeAndLength) {
    const size_t module = bus_.Plug(BridgeKind::Module);
    ASSERT_TRUE(codec_.Open());
    bus_.Silence(module);
    codec_.SendMode(VocoderMode::RateIndex);

    const auto injectSpeech = [&](uint8_t type, uint16_t length, uint8_t firstSample) {
        std::vector<uint8_t> packet{0x61, HIBYTE(length), LOBYTE(length), type, 0x00, 0xA0, 0, firstSample};
        packet.resize(4 + length);
        bus_.Inject(module, packet);
    };
    const uint8_t modeAnswerOfWrongType[] = {0x61, 0, 2, 1, 0x09, 0};
    bus_.Inject(module, modeAnswerOfWrongType);
    injectSpeech(0, 322, 1);
    injectSpeech(2, 321, 2);
    injectSpeech(2, 322, 3);

    EXPECT_EQ(NextPcm(codec_), PcmBuffer{3});
    EXPECT_FALSE(codec_.IsModeAcknowledged());
}

TEST_F(FtdiCodecTest, ClosesAnUnpluggedModuleAndKeepsItsFramesForTheNext) {
    const size_t module = bus_.Plug(BridgeKind::Module);
    ASSERT_TRUE(codec_.Open());
    bus_.Unplug(module);
    ASSERT_TRUE(WaitFor([&] { return !bus_.Report(module).isOpen; }));

    codec_.QueueVoice(NumberedFrame(7));
    bus_.Plug(BridgeKind::Module);
    ASSERT_TRUE(codec_.Open());
    EXPECT_EQ(NextPcm(codec_), TraceOf(NumberedFrame(7)));
}

TEST_F(FtdiCodecTest, ClosesOnceWhenUnpluggedWhileClosing) {
    for (int round = 0; round < 30; ++round) {
        const size_t module = bus_.Plug(BridgeKind::Module);
        ASSERT_TRUE(codec_.Open());
        bus_.Unplug(module);
        codec_.Wake();
        Sleep(round % 2);  // lets now the thread and now Close come first
        codec_.Close();
        EXPECT_FALSE(bus_.Report(module).isOpen);
        EXPECT_EQ(bus_.Report(module).faults, 0);
    }
}

}  // namespace
