// From coded bits to information bits, and the verdict on the frame.
#include <gmock/gmock.h>

#include "imbe/Fixtures.h"
#include "imbe/SoftDecision.h"
#include "transmitter/Codes.h"

namespace {

using namespace imbe;
using WordErrors = std::array<int16_t, kCodeWords>;

constexpr std::array<size_t, kCodeWords + 1> kWordStarts{0, 23, 46, 69, 92, 107, 122, 137};

// Where a bit of the code words travels.
uint8_t& SentBit(tx::ImbeFrame& frame, size_t position) {
    const size_t column = position % 24;
    return frame[6 * column + (position / 24 ^ column % 2)];
}

class ErrorCorrection : public testing::Test, public TestVocoder {
protected:
    // A new random frame, with so many neighbouring bits of each word inverted.
    tx::ImbeFrame Damaged(const WordErrors& errors) {
        sent_.resize(ImbeFrameIo::kInformationBits);
        std::ranges::generate(sent_, [&] { return random_() % 2; });
        tx::ImbeFrame frame = tx::EncodeImbeFrame(sent_);
        for (size_t word = 0; word < kCodeWords; ++word) {
            for (int i = 0; i < errors[word]; ++i) {
                SentBit(frame, kWordStarts[word] + i) ^= 1;
            }
        }
        return frame;
    }

    // The same as soft values: sure where they are right, and only just wrong elsewhere.
    tx::ImbeFrame SoftlyDamaged(const WordErrors& errors) {
        tx::ImbeFrame frame = Damaged(errors);
        const int sureOne = (1 << io.softWidth) - 1;
        std::ranges::transform(frame, tx::EncodeImbeFrame(sent_), frame.begin(), [=](int bit, int sent) {
            return bit == sent ? bit * sureOne : sureOne / 2 + bit;
        });
        return frame;
    }

    bool Recovered() const { return std::equal(sent_.begin(), sent_.end(), io.bits.begin()); }

private:
    std::mt19937 random_{2};
    tx::Bits sent_;
};

TEST(VoiceCodes, EveryCorrectablePatternIsCorrected) {
    uint32_t data = 0;
    for (int a = 0; a < 24; ++a) {
        for (int b = 0; b <= a; ++b) {
            for (int c = 0; c <= b; ++c) {
                const uint32_t word = tx::EncodeGolay23(++data % 4096);
                ASSERT_EQ(CorrectGolay(word ^ (1 << a | 1 << b | 1 << c) >> 1), word);
            }
        }
    }
    for (data = 0; data < 2048; ++data) {
        const uint32_t word = tx::EncodeHamming15(data);
        for (int a = 0; a < 16; ++a) {
            ASSERT_EQ(CorrectHamming(word ^ (1 << a) >> 1), word);
        }
    }
}

TEST_F(ErrorCorrection, ErrorsAreMendedAndCountedByWord) {
    for (const WordErrors& errors : {WordErrors{}, {3, 3, 3, 3, 1, 1, 1}, {1, 0, 2, 3, 0, 1, 0}}) {
        for (int i = 0; i < 50; ++i) {
            Correct(Damaged(errors));
            ASSERT_TRUE(Recovered());
            ASSERT_EQ(state.errors.corrections.perWord, errors);
            ASSERT_EQ(io.totalErrors, std::accumulate(errors.begin(), errors.end(), 0));
            ASSERT_EQ(io.softMetric, 0);
        }
    }
    Correct(Damaged({0, 4}));
    EXPECT_FALSE(Recovered());
    EXPECT_EQ(io.totalErrors, 3);
}

TEST_F(ErrorCorrection, AFrameIsRepeatedWhenItsFirstWordIsInDoubt) {
    const struct {
        int16_t softWidth;
        double rate;
        WordErrors errors;
        bool repeat;
    } cases[] = {
        {1, 0, {1, 3, 3, 3, 1, 1, 1}, false}, {1, 0, {2, 3, 3, 1}, false},
        {1, 0, {2, 3, 3, 2}, true},           {1, 0.024, {2, 3, 3, 2}, true},
        {1, 0.026, {2, 3, 3, 2}, false},      {1, 0.08, {2, 3, 3, 3}, false},
        {1, 0.08, {2, 3, 3, 3, 1}, true},     {4, 0, {3, 3, 3, 3, 1, 1, 1}, false},
        {4, 0, {3, 4, 3, 3, 1, 1, 1}, true},  {4, 0, {2, 5, 5, 5, 1, 1, 1}, false},
    };
    for (const auto& entry : cases) {
        io.softWidth = entry.softWidth;
        state.errors.rateQ15 = static_cast<int16_t>(entry.rate * 32768);
        Correct(SoftlyDamaged(entry.errors));
        EXPECT_EQ(io.status, entry.repeat ? ImbeFrameIo::kRepeat : 0) << "case " << &entry - cases;
    }
}

TEST_F(ErrorCorrection, TheErrorRateMutesAndRecovers) {
    for (const auto& [softWidth, muteRate] : {std::pair{1, 0.0875}, {3, 0.12}}) {
        imbeInit(&state);
        io.softWidth = static_cast<int16_t>(softWidth);
        const WordErrors bad =
            softWidth == 1 ? WordErrors{3, 3, 3, 3, 1, 1, 1} : WordErrors{3, 5, 5, 5, 1, 1, 1};
        double rate = 0;
        int muted = 0;
        for (int frame = 0; frame < 100; ++frame) {
            Correct(SoftlyDamaged(frame < 50 ? bad : WordErrors{}));
            rate = 0.95 * rate + 0.000365 * io.totalErrors;
            ASSERT_NEAR(io.errorRateQ15 / 32768.0, rate, 0.0006);
            ASSERT_EQ((io.status & ImbeFrameIo::kMute) != 0, io.errorRateQ15 / 32768.0 > muteRate);
            muted += (io.status & ImbeFrameIo::kMute) != 0;
        }
        EXPECT_GT(muted, 10);
        EXPECT_EQ(io.status, 0);
    }
}

TEST_F(ErrorCorrection, SoftValuesMendWhatHardBitsCannot) {
    for (io.softWidth = 2; io.softWidth <= 8; ++io.softWidth) {
        const int miss = 1 << (io.softWidth - 1);
        for (int i = 0; i < 20; ++i) {
            Correct(SoftlyDamaged({4, 5, 4, 5, 2, 2, 2}));
            ASSERT_TRUE(Recovered()) << io.softWidth;
            ASSERT_EQ(io.totalErrors, 24);
            ASSERT_EQ(io.softMetric, std::min(24 * miss * miss, INT16_MAX));
        }
    }
}

}  // namespace
