// The decoder library as it ships, loaded and used as the plug-in does.
#include <gmock/gmock.h>

#include "host/Library.h"
#include "p25/DecoderDriver.h"
#include "p25/Recording.h"
#include "transmitter/Modulator.h"
#include "transmitter/Phase1.h"

namespace {

using testing::ElementsAre;
using testing::StartsWith;

class Sigdec : public testing::Test {
protected:
    ISgDecoder* Create() const { return library_.Export<CreateDecoderFunction>("CreateInstance")(); }

private:
    // As a fixture member it outlives the decoder, which each test body holds as a local, so the
    // library object is still there when the decoder goes.
    Library library_{KVD_DIST_DIR "/Velmar_KVD-390/sigdec.dll"};
};

TEST_F(Sigdec, DecodesFiltersAndPlaysACall) {
    DecoderDriver decoder(Create(), 32000);
    // AddRef and Release return the new count. The pair leaves the driver's own reference as the
    // one that remains.
    EXPECT_EQ(decoder->AddRef(), 2);
    EXPECT_EQ(decoder->Release(), 1);
    decoder->SetFilterRules({"APCO;D;Type: FDMA;Cc: 659;Deny"});
    decoder->SetFilterEnabled(true);

    // 12 bits of 0x5FF and 76 zero bits make the 88 bits of an IMBE voice frame.
    const tx::ImbeFrame loud = tx::EncodeImbeFrame(tx::Pack({{0x5FF, 12}, {0, 76}}));
    tx::Symbols symbols = tx::Packet(659, 1, std::vector<uint8_t>(8));
    // A P25 voice data unit carries nine frames, so 18 give the two voice records expected below.
    tx::Append(symbols, tx::VoiceCall(659, {.talkgroup = 1, .source = 1}, std::vector(18, loud)));
    decoder.Feed(tx::Modulate(symbols, tx::Modulation::C4fm, {.rateHz = 32000}));
    decoder.FeedSilence(100);

    // Packet and call both carry 659, yet one record is denied, while the call's header and voice
    // still arrive and are played.
    EXPECT_THAT(decoder.Records(EventCode::RecordDenied), ElementsAre(StartsWith("APCO;D;")));
    EXPECT_THAT(WithoutBer(decoder.Records()), ElementsAre(kOffAirHeader, kOffAirVoice, kOffAirVoice));
    EXPECT_GT(std::ranges::max(decoder.played), 0.1f);
}

TEST_F(Sigdec, DecodesTheOffAirRecording) {
    const std::vector<float> recording = OffAirRecording();
    if (recording.empty()) {
        GTEST_SKIP() << "The recording is absent";
    }
    DecoderDriver decoder(Create(), kRecordingRateHz);
    decoder.Feed(recording);
    EXPECT_THAT(decoder.Records(), IsTheOffAirRecords());
}

}  // namespace
