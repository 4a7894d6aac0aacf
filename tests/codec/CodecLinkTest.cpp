/*
 * Tests how the link chooses between its two ports and passes voice, PCM and mode requests through
 * the active one. The ports have no transport: a test takes out what the link has queued and
 * delivers what a device would have sent. Wakes and open states are recorded in the ports, which
 * the tests reach through plain pointers that the link owns.
 */
#include "codec/CodecLink.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

// A port with two PCM buffers, whose transport is the test.
class ManualPort final : public CodecPort {
public:
    explicit ManualPort(const char* serial) : CodecPort(2, serial) {}

    // An assignment, not a comparison: the port becomes open exactly when the test lets it, and
    // the result says so.
    bool Open() override { return isOpen = opens; }
    void Close() override { isOpen = false; }
    void Wake() override { ++wakes; }

    using CodecPort::AcknowledgeMode;
    using CodecPort::DeliverPcm;
    using CodecPort::FreePcmBuffers;
    using CodecPort::TakeModeRequest;
    using CodecPort::TakeVoice;

    bool opens = true;
    bool isOpen = false;
    int wakes = 0;
};

class CodecLinkTest : public testing::Test {
protected:
    // These must stay declared before link_, which takes ownership of both while it is
    // constructed. They are valid only as long as the link lives.
    ManualPort* direct_ = new ManualPort("direct");
    ManualPort* manager_ = new ManualPort("manager");
    CodecLink link_{std::unique_ptr<CodecPort>(direct_), std::unique_ptr<CodecPort>(manager_)};
};

TEST_F(CodecLinkTest, PrefersTheDirectModuleAndKeepsOnlyOnePortOpen) {
    const struct {
        bool managerOnly, directOpens, managerOpens;
        bool opened;
        std::string active;
    } steps[] = {
        {false, false, true, true, "manager"},
        {false, true, true, true, "direct"},
        {true, true, true, true, "manager"},
        {false, false, false, false, "manager"},
    };
    // The steps share one link, so each starts from the state that the one before has left. The
    // second must close the manager's port when the direct one opens, and the last must leave both
    // closed with the manager's still named as active.
    for (const auto& step : steps) {
        direct_->opens = step.directOpens;
        manager_->opens = step.managerOpens;
        EXPECT_EQ(link_.Open(step.managerOnly), step.opened);
        EXPECT_EQ(link_.GetSerial(), step.active);
        EXPECT_EQ(direct_->isOpen, step.active == "direct");
        EXPECT_EQ(manager_->isOpen, step.opened && step.active == "manager");
    }
}

TEST_F(CodecLinkTest, QueuesWholeFramesOnly) {
    std::array<uint8_t, 20> data{};
    std::iota(data.begin(), data.end(), 0);
    // Eight bytes are less than a frame and are dropped without a wake. Had they been kept, the
    // first frame below would end in 0 instead of 8. Of the 20 bytes that follow, two frames are
    // queued with a single wake and the last two bytes are lost.
    link_.QueueVoice(std::span(data).first(8));
    link_.QueueVoice(data);

    EXPECT_EQ(manager_->wakes, 1);
    EXPECT_EQ(manager_->TakeVoice(), (VoiceFrame{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(manager_->TakeVoice(), (VoiceFrame{9, 10, 11, 12, 13, 14, 15, 16, 17}));
    EXPECT_FALSE(manager_->TakeVoice());
}

TEST_F(CodecLinkTest, DropsPcmWhileThePoolIsEmpty) {
    const auto deliver = [&](std::initializer_list<int16_t> marks) {
        for (const int16_t mark : marks) {
            manager_->DeliverPcm({mark});
        }
    };
    const auto drain = [&] {
        std::vector<int> marks;
        link_.TakePcm([&](const PcmBuffer& buffer) { marks.push_back(buffer.front()); });
        return marks;
    };

    // Both buffers are in use after 1 and 2, so 3 is dropped.
    deliver({1, 2, 3});
    EXPECT_EQ(drain(), (std::vector{1, 2}));

    deliver({4, 5});
    // The test holds the buffer with 4 while DiscardPcm frees the one with 5. That leaves room for
    // 6 but not for 7, and the held buffer must not be written to.
    const PcmBuffer* held = manager_->PopPcm();
    link_.DiscardPcm();
    deliver({6, 7});
    EXPECT_EQ(held->front(), 4);
    EXPECT_EQ(drain(), std::vector{6});
}

// The owner's open runs beside its audio, so the active port may change while speech is being taken.
TEST_F(CodecLinkTest, GivesSpeechBackToThePortThatItCameFromThoughAnOpenSwitchesPorts) {
    direct_->opens = false;
    ASSERT_TRUE(link_.Open(false));
    manager_->DeliverPcm({1});
    manager_->DeliverPcm({2});
    direct_->opens = true;
    // The callback switches ports while a buffer of the manager's is on loan. Returned to the
    // wrong pool, it would leave the manager with fewer than its two.
    EXPECT_TRUE(link_.TakePcm([&](const PcmBuffer&) { link_.Open(false); }));
    EXPECT_EQ(direct_->FreePcmBuffers(), 2u);
    EXPECT_EQ(manager_->FreePcmBuffers(), 2u);
}

TEST_F(CodecLinkTest, AModeRequestIsSentOnceAndWaitsForItsAnswer) {
    // Acknowledged beforehand, so that the false answer further down can only be the work of
    // SendMode.
    manager_->AcknowledgeMode();
    link_.SendMode(VocoderMode::RateWords);
    EXPECT_EQ(manager_->wakes, 1);
    EXPECT_EQ(manager_->TakeModeRequest(), VocoderMode::RateWords);
    EXPECT_FALSE(manager_->TakeModeRequest());

    EXPECT_FALSE(link_.IsModeAcknowledged());
    manager_->AcknowledgeMode();
    EXPECT_TRUE(link_.IsModeAcknowledged());
}

}  // namespace
