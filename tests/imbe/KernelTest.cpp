// The fixed-point kernel at the ends of its ranges, and against double precision.
#include <gmock/gmock.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <random>

#include "imbe/FixedPointKernel.h"

namespace {

using namespace imbe;
using testing::ElementsAre;

constexpr double kTurn = 2 * std::numbers::pi;

double Real(BlockFloat16 x) {
    return std::ldexp(x.mantissa, x.exponent - 15);
}

double Real(BlockFloat32 x) {
    return std::ldexp(x.mantissa, x.exponent - 31);
}

TEST(FixedPoint, OperatorsSaturateOrWrapAsTheirNamesSay) {
    const std::pair<int32_t, int32_t> cases[] = {
        {FxNorm32(0), 0},
        {FxNorm32(1), 30},
        {FxNorm32(-1), 31},
        {FxNorm32(INT32_MAX), 0},
        {FxNorm32(-0x40000000), 1},
        {FxNorm32(INT32_MIN), 0},
        {FxMult32Sat(INT16_MIN, INT16_MIN), INT32_MAX},
        {FxMultRoundHi(INT16_MIN, INT16_MIN), INT32_MIN},
        {FxMultRoundHi(3, 16384), 2 << 16},
        {FxMacRoundHi(INT32_MAX, 1, 1), INT32_MIN},
        {FxMul32x16(0x1234FFFE, -16384), -0x091A7FFF},
        {FxAdd32Sat(INT32_MAX, 1), INT32_MAX},
        {FxAdd32Sat(INT32_MIN, -1), INT32_MIN},
        {FxSub32Sat(0, INT32_MIN), INT32_MAX},
        {FxSubHi16Sat(INT32_MIN + 5, 1), INT32_MIN},
        {FxMac32Sat(INT32_MAX - 1, 1, 1), INT32_MAX},
        {FxRound32(INT32_MAX), 0x7FFF0000},
        {FxRound32(-0x8000), 0},
        {FxShl32Sat(0x40000000, 1), INT32_MAX},
        {FxShl32Sat(-0x40000001, 1), INT32_MIN},
        {FxShl32Sat(1, 40), INT32_MAX},
        {FxShl32Sat(0, 40), 0},
        {FxShl32Sat(INT32_MAX, -40), 0},
        {FxShl32Sat(-5, -40), -1},
        {FxDivMag(5, 7), 0},
        {FxDivMag(-14, 7), -2},
        {FxDivMag(5, 0), 0},
        {FxDivMagHalf(21, -7), -1},
        {FxDivMagHalf(INT32_MIN / 2, INT16_MIN), 16384},
        {FxFrac(0x00054000, 15), 0x20000000},
        {FxFrac(-0x00054000, 15), -0x20000000},
        {FxFrac(INT32_MIN, 1), 0},
        {FxFracRound(0x0005C000, 15), -0x20000000},
        {FxFracRound(-0x0005C000, 15), 0x20000000},
        {FxFracRound(0x00058000, 15), -0x40000000},
    };
    for (const auto& entry : cases) {
        EXPECT_EQ(entry.first, entry.second) << "case " << &entry - cases;
    }
}

TEST(FixedPoint, AccumulatorsKeepSumsBeyond32BitsAndBelow8) {
    for (const int32_t term : {INT32_MAX, INT32_MIN, 0x12345678, -77, 3}) {
        Acc40 wide;
        SplitAccumulator split;
        for (int i = 0; i < 56; ++i) {
            Acc40Add32(wide, term);
            FxSplitAdd(split, term);
        }
        const int wideShift = Acc40Normalize(wide);
        const int splitShift = FxSplitNormalize(split);
        EXPECT_NEAR(std::ldexp(Acc40Low(wide), -wideShift) / term, 56, 1e-7);
        EXPECT_NEAR(std::ldexp(split.high, -splitShift) / term, 56, 1e-7);
        EXPECT_EQ(FxNorm32(Acc40Low(wide)), 0);
    }
}

TEST(FixedPoint, FunctionsAreAccurateForEveryMantissa) {
    double logError = 0, powerError = 0, rootError = 0, quotientError = 0;
    const auto note = [](double& worst, double error) { worst = std::max(worst, std::abs(error)); };
    for (int m = 1; m <= INT16_MAX; ++m) {
        const BlockFloat16 x{static_cast<int16_t>(m), m % 41 - 20};
        const BlockFloat32 root = FxSqrt({FxFromHigh(x.mantissa), x.exponent});
        const BlockFloat32 dividend{(m % 2 ? 1 : -1) * (0x40000000 + m * 31991), 3};
        const int32_t powerQ16 = m * 61 - 1'000'000;
        note(logError, FxLog2(x) / 65536.0 - std::log2(Real(x)));
        note(powerError, Real(FxPow2(powerQ16)) / std::exp2(powerQ16 / 65536.0) - 1);
        note(rootError, std::ldexp(Real(root) - std::sqrt(Real(x)), -root.exponent));
        note(quotientError, Real(FxDivide(dividend, x)) * Real(x) / Real(dividend) - 1);
    }
    EXPECT_LT(logError, 0.002);
    EXPECT_LT(powerError, 0.0002);
    EXPECT_LT(rootError, 0.001);
    EXPECT_LT(quotientError, 0.0001);

    EXPECT_EQ(Real(FxPow2(-65536)), 0.5);
    EXPECT_EQ(FxSqrt({0, 7}).exponent, 7);
    EXPECT_EQ(FxDivide({1 << 30, 0}, {0, 0}).mantissa, 0);
    EXPECT_NEAR(FxLog2To16({16384, 15}, 5), 14 << 10, 1);
    EXPECT_EQ(FxLog2To16({16384, 40}, 5), INT16_MAX);
    EXPECT_EQ(FxPow2To16(10 << 10, 5, 15), 1024);
}

TEST(FixedPoint, CosineTableIsRounded) {
    for (int i = 0; i < kCosTableSize; ++i) {
        const double angle = kTurn * i / kCosTableSize;
        ASSERT_EQ(FxCosTable[i], std::clamp(std::lround(32768 * std::cos(angle)), -32767L, 32767L)) << i;
    }
}

TEST(FixedPoint, BlocksChangeTheirExponent) {
    std::array<int16_t, 3> block{100, -3000, 7};
    int exponent = 5;
    FxVecNormalize(block, block, exponent);
    EXPECT_THAT(block, ElementsAre(800, -24000, 56));
    EXPECT_EQ(exponent, 2);
    FxVecShiftDiffSat(block, block, 1, 0);
    EXPECT_THAT(block, ElementsAre(1600, INT16_MIN, 112));
    EXPECT_EQ(FxVecHeadroom(block), 0);

    EXPECT_EQ(FxVec32Headroom(std::array{5, -0x04000000, 0x00FFFFFF}), -4);
    FxVec32To16(block, 0, std::array{0x6000, INT32_MAX / 2, INT32_MIN}, 2);
    EXPECT_THAT(block, ElementsAre(2, INT16_MAX, INT16_MIN));
}

using Complex = std::complex<double>;

std::vector<Complex> Scaled(const std::vector<int16_t>& data, int exponent, bool pairs) {
    std::vector<Complex> points;
    for (size_t i = 0; i < data.size(); i += pairs ? 2 : 1) {
        points.push_back(Complex(data[i], pairs ? data[i + 1] : 0) * std::exp2(exponent));
    }
    return points;
}

std::vector<Complex> Dft(const std::vector<Complex>& x) {
    std::vector<Complex> bins(x.size());
    for (size_t k = 0; k < x.size(); ++k) {
        const Complex turn = std::polar(1.0, -kTurn * k / x.size());
        bins[k] = std::accumulate(x.rbegin(), x.rend(), Complex(),
                                  [=](Complex a, Complex b) { return a * turn + b; });
    }
    return bins;
}

double ErrorDb(const std::vector<Complex>& actual, const std::vector<Complex>& expected) {
    double error = 0, power = 0;
    for (size_t i = 0; i < actual.size(); ++i) {
        error += std::norm(actual[i] - expected[i]);
        power += std::norm(expected[i]);
    }
    return 10 * std::log10(error / power);
}

TEST(FixedPointFft, AgreesWithTheDftUpToFullScale) {
    std::mt19937 random(1);
    const std::function<int(size_t)> signals[] = {
        [&](size_t) { return static_cast<int16_t>(random()); },
        [&](size_t) { return random() % 2 ? INT16_MAX : INT16_MIN; },
        [&](size_t) { return 1000 + random() % 4000; },
        [](size_t) { return INT16_MIN; },
        [](size_t i) { return 32767 * std::cos(kTurn * i * 3 / 16 + 1); },
    };
    for (int log2n = 4; log2n <= 8; ++log2n) {
        for (const auto& signal : signals) {
            SCOPED_TRACE(testing::Message() << "2^" << log2n << " values of signal " << &signal - signals);
            std::vector<int16_t> input(1 << log2n);
            std::ranges::generate(input, [&, i = size_t{0}]() mutable { return signal(i++); });

            std::vector<int16_t> data = input;
            int exponent = FxFftComplex(data, 3, log2n - 1);
            EXPECT_LT(ErrorDb(Scaled(data, exponent, true), Dft(Scaled(input, 3, true))), -55);

            data = input;
            exponent = FxFftRealForward(data, 3, log2n);
            const std::vector<Complex> bins = Scaled(data, exponent, true);
            EXPECT_LT(ErrorDb(bins, Dft(Scaled(input, 3, false))), -50);

            exponent = FxFftRealInverse(data, exponent, log2n);
            EXPECT_LT(ErrorDb(bins, Dft(Scaled(data, exponent, false))), -45);
        }
    }
}

}  // namespace
