// The two parsers of byte streams from the hardware.
#include <gmock/gmock.h>

#include <algorithm>
#include <random>

#include "codec/BoardFrame.h"
#include "codec/CodecPacket.h"
#include "codec/PacketAssembler.h"

namespace {

using Bytes = std::vector<uint8_t>;
using AfterOversize = PacketAssembler::AfterOversize;
using testing::ElementsAre;
using testing::Pair;

Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes joined;
    for (const Bytes& part : parts) {
        std::ranges::copy(part, std::back_inserter(joined));
    }
    return joined;
}

void FeedInPieces(auto& parser, std::span<const uint8_t> stream, size_t pieceSize) {
    for (size_t at = 0; at < stream.size(); at += pieceSize) {
        parser.Feed(stream.subspan(at, std::min(pieceSize, stream.size() - at)));
    }
}

std::vector<Bytes> PacketsIn(const Bytes& stream, size_t pieceSize, AfterOversize afterOversize) {
    std::vector<Bytes> packets;
    PacketAssembler assembler(afterOversize,
                              [&](auto packet) { packets.emplace_back(packet.begin(), packet.end()); });
    FeedInPieces(assembler, stream, pieceSize);
    return packets;
}

TEST(PacketAssembler, FindsTheSamePacketsInPiecesOfAnySize) {
    const Bytes mode{0x61, 0, 2, 0, 0x09, 0};
    const Bytes empty{0x61, 0, 0, 0};
    const Bytes longest = Join({{0x61, 0x03, 0xFC, 2}, Bytes(1020, 0x61)});
    const Bytes oneTooLong{0x61, 0x03, 0xFD, 2};
    const Bytes stream = Join({{1, 2}, mode, empty, {3}, longest, oneTooLong, mode});

    for (const size_t pieceSize : {1, 2, 3, 7, 512, 2000}) {
        EXPECT_THAT(PacketsIn(stream, pieceSize, AfterOversize::KeepLooking),
                    ElementsAre(mode, empty, longest, mode))
            << "pieces of " << pieceSize;
    }
}

TEST(PacketAssembler, CanDropWhatWasReadTogetherWithAnImpossibleHeader) {
    const Bytes lost{0x61, 0, 2, 0, 0x09, 0};
    const Bytes found{0x61, 0, 2, 0, 0x0A, 0};
    EXPECT_THAT(PacketsIn(Join({{0x61, 0xFF, 0xFF, 0}, lost, found}), 10, AfterOversize::DropPiece),
                ElementsAre(found));
}

TEST(BoardStream, FramesForTheBoardAreNotPadded) {
    EXPECT_THAT(BoardFrame(15, {}), ElementsAre(0x55, 0x55, 0x00, 0xF0));
    EXPECT_THAT(BoardFrame(2, Bytes{7, 8, 9}), ElementsAre(0x55, 0x55, 0x03, 0x20, 7, 8, 9));
}

TEST(BoardStream, FindsTheSameFramesInPiecesOfAnySize) {
    const Bytes padded{1, 2, 3, 4, 5, 0};
    const Bytes likeAHeader{0x55, 0x55, 0x02, 0x00};
    const Bytes longest(1024, 0x55);
    const Bytes stream = Join({{0x55, 0x00},
                               {0x55, 0x55, 0x05, 0x10},
                               padded,
                               {0x55, 0x55, 0x00, 0x30},  // empty
                               {0x55, 0x55, 0x04, 0x2C},  // bits 10 and 11 are no part of the length
                               likeAHeader,
                               {0x55, 0x55, 0xFF, 0xF3},
                               longest});

    for (const size_t pieceSize : {1, 2, 3, 7, 512, 2000}) {
        std::vector<std::pair<size_t, Bytes>> frames;
        BoardStreamParser parser([&](size_t channel, auto payload) {
            frames.emplace_back(channel, Bytes(payload.begin(), payload.end()));
        });
        FeedInPieces(parser, stream, pieceSize);
        EXPECT_THAT(frames, ElementsAre(Pair(1, padded), Pair(2, likeAHeader), Pair(15, longest)))
            << "pieces of " << pieceSize;
    }
}

TEST(BoardStream, NoiseStaysWithinBounds) {
    // Mostly bytes that mean something, or nothing would get past the sync words.
    constexpr uint8_t kTelling[] = {0x55, 0x55, 0x61, 0x00, 0x00, 0x01, 0x02, 0x03, 0x09, 0xA0};
    std::minstd_rand random(1);
    Bytes noise(1 << 19);
    std::ranges::generate(noise, [&] { return random() % 8 ? kTelling[random() % 10] : uint8_t(random()); });

    int understood = 0;
    PacketAssembler assembler(AfterOversize::KeepLooking, [&](auto packet) {
        ASSERT_EQ(packet.size(), PacketSize(packet));
        understood += IsModeAnswer(packet) || ReadSpeech(packet) ? 1 : 0;
    });
    BoardStreamParser parser([&](size_t channel, auto payload) {
        ASSERT_LT(channel, kBoardChannelSlots);
        assembler.Feed(payload);
    });
    parser.Feed(noise);
    EXPECT_GT(understood, 0);
}

}  // namespace
