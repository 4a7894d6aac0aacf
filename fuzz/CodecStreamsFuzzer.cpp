// What the vocoder hardware sends: the direct module's packet stream, and a board's stream of framed
// packets, each arriving in pieces of any size. Every packet found goes to the readers of answers.
//
// The input is a stream of pieces, each a byte that tells its length and then the piece. The stream goes to
// the direct module's assembler, and to the board's parser. Then the pieces are framed as a board frames
// its packets, and the parser must hand back exactly those, whatever the cuts between its reads.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <vector>

#include "FuzzCheck.h"
#include "codec/BoardFrame.h"
#include "codec/CodecPacket.h"
#include "codec/PacketAssembler.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr size_t kLongestBoardPayload = 1024;

void ReadAnswer(std::span<const uint8_t> packet) {
    FUZZ_CHECK(packet.size() >= kPacketHeaderBytes && packet[0] == kPacketStart);
    FUZZ_CHECK(PacketSize(packet) == packet.size());
    (void)TypeOf(packet);
    (void)IsModeAnswer(packet);
    (void)ReadSpeech(packet);
    (void)IsInitialisationAnswer(packet, VocoderMode::RateIndex);
    (void)IsInitialisationAnswer(packet, VocoderMode::RateWords);
}

void FeedDirectModule(const std::vector<Bytes>& pieces) {
    for (const auto rule :
         {PacketAssembler::AfterOversize::KeepLooking, PacketAssembler::AfterOversize::DropPiece}) {
        PacketAssembler assembler(rule, ReadAnswer);
        for (const Bytes& piece : pieces) {
            assembler.Feed(piece);
            (void)IsInitialisationAnswer(piece, VocoderMode::RateIndex);
        }
    }
}

// Each channel's packets go on to an assembler of its own, as in the codec manager.
void FeedBoard(const std::vector<Bytes>& pieces) {
    std::vector<PacketAssembler> channels(
        kBoardChannelSlots, PacketAssembler(PacketAssembler::AfterOversize::KeepLooking, ReadAnswer));
    BoardStreamParser parser([&](size_t channel, std::span<const uint8_t> payload) {
        FUZZ_CHECK(channel < kBoardChannelSlots && payload.size() <= kLongestBoardPayload &&
                   payload.size() % 2 == 0);
        channels[channel].Feed(payload);
    });
    for (const Bytes& piece : pieces) {
        parser.Feed(piece);
    }
}

// The pieces as payloads, padded to an even length as the board pads them, and cut up anew.
void CheckBoardFraming(const std::vector<Bytes>& pieces, FuzzedDataProvider& cuts) {
    std::vector<std::pair<size_t, Bytes>> sent;
    Bytes stream;
    for (const Bytes& piece : pieces) {
        Bytes payload = piece;
        payload.resize(payload.size() + payload.size() % 2);
        const size_t channel = payload.empty() ? 0 : payload.front() % kBoardChannelSlots;
        std::ranges::copy(BoardFrame(channel, payload), std::back_inserter(stream));
        sent.emplace_back(channel, std::move(payload));
    }

    std::vector<std::pair<size_t, Bytes>> received;
    BoardStreamParser parser([&](size_t channel, std::span<const uint8_t> payload) {
        received.emplace_back(channel, Bytes(payload.begin(), payload.end()));
    });
    for (size_t at = 0; at < stream.size();) {
        const size_t cut = std::min<size_t>(stream.size() - at, 1 + cuts.ConsumeIntegral<uint8_t>());
        parser.Feed(std::span(stream).subspan(at, cut));
        at += cut;
    }
    // An empty payload is a header alone, which the parser does not report.
    std::erase_if(sent, [](const auto& frame) { return frame.second.empty(); });
    FUZZ_CHECK(received == sent);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    std::vector<Bytes> pieces;
    while (input.remaining_bytes() > 0) {
        pieces.push_back(input.ConsumeBytes<uint8_t>(input.ConsumeIntegral<uint8_t>()));
    }
    FeedDirectModule(pieces);
    FeedBoard(pieces);
    FuzzedDataProvider cuts(data, size);
    CheckBoardFraming(pieces, cuts);
    return 0;
}
