/*
 * Checks how frames are built, how a received byte stream is cut back into frames, and how frames
 * queue for sending. The Parser feeds bytes to FNxoBaseClient::ParseReceived and gathers a short
 * trace, such as "H24D0D2" for a hello of 24 bytes and data of 0 and 2. Feed's result tells
 * whether the connection is to stay open. Bytes of an unfinished frame are kept from one call to
 * the next, so each case starts with a new Parser.
 */
#include <gtest/gtest.h>

#include "netmode/FNxoBaseClient.h"
#include "netmode/WireBytes.h"

namespace {

// Notes each frame as a letter and its payload's length. Only "End" asks for the connection to be closed.
struct Parser final : FNxoBaseClient {
    using FNxoBaseClient::PopFrame;
    using FNxoBaseClient::PushFrame;

    bool Feed(NxoByteView bytes) { return ParseReceived(bytes, 0); }
    bool OnHello(NxoByteView payload, uint16_t) override { return Note('H', payload); }
    bool OnData(NxoByteView payload, uint16_t) override { return Note('D', payload); }
    bool OnEnd(NxoByteView payload, uint16_t) override { return Note('E', payload); }
    bool Note(char kind, NxoByteView payload) {
        seen += kind + std::to_string(payload.size());
        return kind != 'E';
    }

    std::string seen;
};

NxoBytes FrameOfZeros(size_t payloadBytes) {
    return NxoBuildFrame(NxoFrameType::Data, NxoBytes(payloadBytes));
}

TEST(Frame, HasItsExactBytes) {
    EXPECT_EQ(NxoCrc16(Text("abc")), 0x8394);
    EXPECT_EQ(NxoCrc16(Text("123456789")), 0xA47B);
    EXPECT_EQ(NxoBuildFrame(NxoFrameType::End, Text("End")), kEndFrame);
    EXPECT_EQ(NxoBuildFrame(NxoFrameType::Hello, Text("Master")), kMasterFrame);
    EXPECT_EQ(FrameOfZeros(0), Hex("02 0000 0000"));
    // Type, length with the high byte first, payload, then two bytes of CRC, which is 0 for zeros.
    // Building stops at 16378 bytes, sending at 16374, while the parser takes up to 16380.
    EXPECT_EQ(FrameOfZeros(16378), Hex("02 3FFA") + NxoBytes(16380));
    EXPECT_TRUE(FrameOfZeros(16379).empty());
}

TEST(Parser, TakesFramesSplitAtAnyTwoBytes) {
    const NxoBytes stream = kHelloFrame + Hex("02 0000 0000") + kAgcOnFrame;
    const NxoByteView all = stream;
    // Both cuts visit every place, headers and CRCs included, and none of the three pieces is
    // empty.
    for (size_t first = 1; first < all.size(); ++first) {
        for (size_t second = first + 1; second < all.size(); ++second) {
            Parser parser;
            ASSERT_TRUE(parser.Feed(all.first(first)) && parser.Feed(all.subspan(first, second - first)) &&
                        parser.Feed(all.subspan(second)));
            ASSERT_EQ(parser.seen, "H24D0D2") << first << ' ' << second;
        }
    }
}

TEST(Parser, DecidesWhetherTheConnectionStays) {
    const NxoBytes unknown = Hex("04 0000 0000");
    // The answer is that of the last frame handled. Four bytes after an end frame leave its
    // refusal standing, but five, the size of the smallest frame, count as the start of another
    // and turn it into true. An unknown type refuses only if no frame came before it, and an
    // impossible length refuses without waiting for the payload.
    const struct {
        const char* what;
        NxoBytes bytes;
        bool keep;
        const char* seen;
    } cases[] = {
        {"end", kAgcOnFrame + kEndFrame, false, "D2E3"},
        {"the last answer counts", kEndFrame + kAgcOnFrame, true, "E3D2"},
        {"end, four bytes", kEndFrame + Hex("02 0002 23"), false, "E3"},
        {"end, five bytes", kEndFrame + Hex("02 0002 2301"), true, "E3"},
        {"unknown type", unknown, false, ""},
        {"data, unknown type", kAgcOnFrame + unknown, true, "D2"},
        {"longest payload", Hex("02 3FFC") + NxoBytes(16382), true, "D16380"},
        {"impossible length", kAgcOnFrame + Hex("02 3FFD"), false, "D2"},
    };
    for (const auto& [what, bytes, keep, seen] : cases) {
        Parser parser;
        EXPECT_EQ(parser.Feed(bytes), keep) << what;
        EXPECT_EQ(parser.seen, seen) << what;
    }
}

TEST(Parser, WrongCrcCostsOnlyWhatCameWithIt) {
    Parser parser;
    // The whole delivery is dropped, with the end frame and the stray first byte behind the bad
    // one. Had that byte stayed, the next frame would be misread.
    EXPECT_TRUE(parser.Feed(Hex("02 0002 2301 9800") + kEndFrame + Hex("02")));
    EXPECT_TRUE(parser.Feed(kMasterFrame));
    EXPECT_EQ(parser.seen, "H6");
}

TEST(Queue, KeepsAHundredSendableFramesInOrder) {
    Parser queue;
    EXPECT_FALSE(queue.PushFrame({}));
    EXPECT_FALSE(queue.PushFrame(FrameOfZeros(16375)));
    for (size_t i = 0; i <= 100; ++i) {
        // The sizes all differ, so a swap would show. The frame with i = 100 is the 101st and is
        // refused; the two refused above took no place.
        EXPECT_EQ(queue.PushFrame(FrameOfZeros(16374 - i)), i < 100);
    }
    for (size_t i = 0; i < 100; ++i) {
        ASSERT_EQ(queue.PopFrame(), FrameOfZeros(16374 - i));
    }
    EXPECT_FALSE(queue.PopFrame());
}

}  // namespace
