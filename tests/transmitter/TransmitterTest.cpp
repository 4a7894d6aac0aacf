// The decoder's tests lean on the transmitter, so it is checked without the decoder: against published
// values and the properties that define each code.
#include <gmock/gmock.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <numeric>

#include "transmitter/Codes.h"
#include "transmitter/Phase1.h"
#include "transmitter/Phase2.h"
#include "transmitter/Radios.h"

namespace tx {
namespace {

using testing::Each;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::FloatNear;
using testing::Pointwise;

// Of a linear code, or of a coset of one.
template <class Encode>
int MinimumDistance(int dataBits, Encode encode) {
    int distance = 64;
    for (uint32_t data = 1; data < 1u << dataBits; ++data) {
        distance = std::min(distance, std::popcount(encode(data) ^ encode(0)));
    }
    return distance;
}

// Both ends of each range count.
std::vector<size_t> Ranges(std::initializer_list<std::pair<size_t, size_t>> ranges) {
    std::vector<size_t> positions;
    for (auto [position, last] : ranges) {
        while (position <= last) {
            positions.push_back(position++);
        }
    }
    return positions;
}

TEST(Codes, HaveTheirMinimumDistances) {
    EXPECT_EQ(MinimumDistance(16, EncodeBch63), 23);
    EXPECT_EQ(MinimumDistance(12, EncodeGolay23), 7);
    EXPECT_EQ(MinimumDistance(12, EncodeGolay24), 8);
    EXPECT_EQ(MinimumDistance(11, EncodeHamming15), 3);
    EXPECT_EQ(MinimumDistance(6, EncodeHamming10), 3);
    EXPECT_EQ(MinimumDistance(4, EncodePhase2Duid), 4);
    EXPECT_EQ(MinimumDistance(7, EncodeIIsch), 16);
}

TEST(Codes, GiveThePublishedWords) {
    // The first row of the generator matrix of RS (24,12,13), in octal.
    Hexbits unit(12);
    unit[0] = 1;
    const Hexbits row = EncodeReedSolomon(unit, 12);
    EXPECT_THAT(Hexbits(row.begin() + 12, row.end()),
                ElementsAre(062, 044, 003, 025, 014, 016, 027, 003, 053, 004, 036, 047));

    // The usual check values of CRC-16/GSM and CRC-32/CKSUM, for the text "123456789".
    const Bits digits = Pack({{0x3132333435363738, 64}, {0x39, 8}});
    EXPECT_EQ(Crc16(digits), 0xCE3Cu);
    EXPECT_EQ(Crc32(digits), 0x765E7680u);

    EXPECT_EQ(EncodePhase2Duid(3), 0x39u);
    EXPECT_EQ(EncodePhase2Duid(12), 0xC6u);
}

TEST(Phase1, FramesHaveTheirLengths) {
    const Bits block = GroupGrantBlock({});
    EXPECT_EQ(Header(1, {}).size(), 396u);
    EXPECT_EQ(Ldu1(1, VoiceLinkControl({})).size(), 864u);
    EXPECT_EQ(Ldu2(1, {}).size(), 864u);
    EXPECT_EQ(Terminator(1).size(), 72u);
    EXPECT_EQ(TerminatorWithLinkControl(1, VoiceLinkControl({})).size(), 216u);
    EXPECT_EQ(Trunking(1, {block}).size(), 180u);
    EXPECT_EQ(Trunking(1, {block, block, block}).size(), 360u);
    EXPECT_EQ(Packet(1, 1, Bits(9)).size(), 360u);
    EXPECT_EQ(VoiceCall(1, {}, std::vector<ImbeFrame>(19)).size(), 396u + 4 * 864 + 72);
}

TEST(Phase1, DamageLandsWhereItIsAimed) {
    std::vector<ImbeFrame> voice(kImbeFramesPerLdu);
    Symbols damaged = Ldu2(1, {}, voice);
    for (size_t frame = 0; frame < voice.size(); ++frame) {
        voice[frame][16 * frame + 15] = 1;
        FlipFrameBit(damaged, LduVoiceBit(frame) + 16 * frame + 15);
    }
    EXPECT_EQ(damaged, Ldu2(1, {}, voice));

    std::vector<size_t> groupStarts;
    for (size_t word = 0; word < 24; word += 4) {
        Symbols frame(864, 1);
        FlipFrameBit(frame, LduWordBit(word));
        groupStarts.push_back(std::ranges::find(frame, -1) - frame.begin());
    }
    EXPECT_THAT(groupStarts, ElementsAre(205, 300, 394, 489, 584, 678));
}

TEST(Phase2, InboundScramblerIsHalfAPeriodAhead) {
    // The first and the last row of the standard's seed matrix give the first and the 44th bit.
    for (size_t bit = 0; bit < 44; ++bit) {
        const uint64_t seed = uint64_t{1} << bit;
        const NetIds ids{static_cast<uint32_t>(seed >> 24), static_cast<uint32_t>(seed >> 12 & 0xFFF),
                         static_cast<uint32_t>(seed & 0xFFF)};
        EXPECT_EQ(ReadField(ScramblingSequence(Direction::Outbound, ids, 44), 0, 44), seed);
        const Bits inbound = ScramblingSequence(Direction::Inbound, ids, 44);
        EXPECT_EQ(inbound.front(), 0x6D9B6B11709 >> bit & 1);
        EXPECT_EQ(inbound.back(), 0xA10CDBCD397 >> bit & 1);
    }
    EXPECT_THAT(ScramblingSequence(Direction::Outbound, {}, 44), Each(1));
}

TEST(Phase2, SignallingHasItsPlaceInEachBurst) {
    using enum Direction;
    using enum BurstType;
    EXPECT_EQ(SignallingBits(Outbound, Sacch), Ranges({{22, 93}, {96, 263}, {266, 337}}));
    EXPECT_EQ(SignallingBits(Outbound, Facch), Ranges({{22, 93}, {96, 157}, {200, 263}, {266, 337}}));
    EXPECT_EQ(SignallingBits(Inbound, Facch), Ranges({{56, 91}, {94, 165}, {168, 263}, {266, 337}}));
    for (const Direction direction : {Outbound, Inbound}) {
        EXPECT_EQ(SignallingBits(direction, Voice4), Ranges({{168, 191}}));
        EXPECT_EQ(SignallingBits(direction, Voice2), Ranges({{168, 263}, {266, 337}}));
    }
}

TEST(Phase2, SuperframesCarryTheirSyncs) {
    const SlotTraffic traffic{VoiceSuperframe({})};
    const Bits outbound = ToBits(Superframes(Direction::Outbound, {}, traffic, traffic));
    EXPECT_EQ(ReadField(outbound, 360 - 20, 40), EncodeIIsch(0b01'00'000));
    EXPECT_EQ(ReadField(outbound, 2 * 360 - 20, 40), 0x575D57F7FFu);
    EXPECT_EQ(ReadField(outbound, 9 * 360 - 20, 40), EncodeIIsch(0b01'10'000));

    const Symbols inbound = Superframes(Direction::Inbound, {}, {}, traffic);
    EXPECT_THAT(std::span(inbound).subspan(10 * kBurstSymbols, kBurstSymbols), Each(0));
    EXPECT_THAT(std::span(inbound).subspan(11 * kBurstSymbols, 28),
                ElementsAreArray({1, -1, 1,  -1, 1, -1, 3, 3,  -3, -3, 3,  3,  3,  -3,
                                  3, -3, -3, 3,  3, 3,  3, -3, 3,  -3, -3, -3, -3, -3}));
}

// Around the time that the transmitter tells for it.
TEST(Modulator, IntegratingEachSymbolGivesItBack) {
    const Symbols symbols = RandomSymbols(500);
    const Channel channel{.rateHz = 441'000, .level = 6, .offset = -1, .clockErrorPpm = 2000};
    const std::vector<float> audio = Modulate(symbols, Modulation::C4fm, channel);
    const double samplesPerSymbol = channel.rateHz / (4800 * 1.002);
    for (size_t i = 0; i < symbols.size(); ++i) {
        const double centre = SymbolSample(i, Modulation::C4fm, channel);
        const auto first = audio.begin() + std::lround(centre - samplesPerSymbol / 2 + 0.5);
        const auto last = audio.begin() + std::lround(centre + samplesPerSymbol / 2 + 0.5);
        ASSERT_NEAR(std::accumulate(first, last, 0.0) / samplesPerSymbol, 2 * symbols[i] - 1, 0.25) << i;
    }
}

TEST(Radios, EachSlotsRadioShapesItsOwnBurstsAlone) {
    const SlotTraffic traffic{VoiceSuperframe({})};
    const Symbols symbols = Superframes(Direction::Inbound, {}, traffic, traffic);
    const Channel channel{.rateHz = 48000};  // eight samples a symbol
    const std::vector<float> alone = Modulate(symbols, Modulation::HCpm, channel);
    EXPECT_THAT(ModulateRadios(symbols, channel, {}), Pointwise(FloatNear(1e-6f), alone));

    const Radios radios = {Radio{}, Radio{.deviation = 2, .offset = 0.1, .delaySymbols = 0.5}};
    const std::vector<float> audio = ModulateRadios(symbols, channel, radios);
    constexpr size_t kEdge = 4;  // where the pulses of both radios meet
    for (size_t n = 0; n < symbols.size(); ++n) {
        if (n % kBurstSymbols < kEdge || n % kBurstSymbols >= kBurstSymbols - kEdge) {
            continue;
        }
        // Time slot 2 sends the even bursts before the SACCHs, and the second SACCH.
        const size_t burst = n / kBurstSymbols;
        const bool second = burst == 11 || (burst < 10 && burst % 2 == 0);
        EXPECT_EQ(SlotOfSymbol(n), second ? 1u : 0u) << n;
        const float sent = alone[std::lround(SymbolSample(n, Modulation::HCpm, channel))];
        const float heard = audio[std::lround(SymbolSample(n, channel, radios))];
        ASSERT_NEAR(heard, second ? 2 * sent + 0.1 * channel.level : sent, 1e-5) << n;
    }
}

TEST(Modulator, NoiseHasItsLevel) {
    const std::vector<float> noise = Quiet(1, {.noise = 0.5});
    ASSERT_EQ(noise.size(), 48000u);
    EXPECT_NEAR(std::inner_product(noise.begin(), noise.end(), noise.begin(), 0.0) / 48000, 0.25, 0.01);
}

}  // namespace
}  // namespace tx
