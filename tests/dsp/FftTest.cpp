#include <gtest/gtest.h>

#include <complex>
#include <numbers>

#include "dsp/DspLibrary.h"
#include "dsp/StackAlignment.h"
#include "dsp/TestSignals.h"

namespace {

using std::numbers::pi;
using Spectrum = std::vector<std::complex<double>>;

constexpr CpuFeatures kBuilds[] = {0, kCpuSse | kCpuSse2, kCpuSse | kCpuSse2 | kCpuSse3};

enum class Input { RealPairs, Complex };

double Hamming(size_t index, size_t length) {
    return 0.54 - 0.46 * std::cos(2 * pi * static_cast<double>(index) / static_cast<double>(length - 1));
}

template <class In>
Spectrum WindowedDft(const std::vector<IqPair<In>>& in, Input input) {
    const size_t length = in.size();
    Spectrum spectrum(length);
    for (size_t n = 0; n < length; ++n) {
        const std::complex<double> sample =
            input == Input::Complex ? std::complex<double>(in[n].re, in[n].im) * Hamming(n, length)
                                    : std::complex(in[n].re * Hamming(2 * n, 2 * length),
                                                   in[n].im * Hamming(2 * n + 1, 2 * length));
        for (size_t k = 0; k < length; ++k) {
            spectrum[k] += sample * std::polar(1.0, -2 * pi * (k * n % length) / length);
        }
    }
    return spectrum;
}

template <class Real, class In>
void ExpectDft(const FftKernels<Real>& kernels, unsigned order,
               void (*load)(FftContext<Real>&, const IqPair<In>*), Input input) {
    FftContext<Real> context(order, WindowType::Hamming, DspLibraryInit().tables);
    const auto in = ComplexNoise<In>(context.length, 1000);
    const Spectrum expected = WindowedDft(in, input);
    for (const auto transform : {kernels.transform, kernels.transformWithTwiddles}) {
        load(context, in.data());
        transform(context);
        for (size_t k = 0; k < context.length; ++k) {
            const std::complex<double> point(context.work[k].re, context.work[k].im);
            ASSERT_LT(std::abs(point - expected[k]), sizeof(Real) == sizeof(float) ? 1e-2 : 1e-9)
                << "bin " << k;
        }
    }
}

template <class Real>
void ExpectDftFromEveryLoader(CpuFeatures features, unsigned order) {
    SCOPED_TRACE(testing::Message() << "features " << features << ", order " << order);
    const FftKernels<Real> kernels(features);
    ExpectDft(kernels, order, kernels.loadInt16Pairs, Input::RealPairs);
    ExpectDft(kernels, order, kernels.loadInt32Pairs, Input::RealPairs);
    ExpectDft(kernels, order, kernels.loadFloatPairs, Input::RealPairs);
    ExpectDft(kernels, order, kernels.loadDoublePairs, Input::RealPairs);

    ExpectDft(kernels, order, kernels.loadComplexInt16, Input::Complex);
    ExpectDft(kernels, order, kernels.loadComplexInt32, Input::Complex);
    ExpectDft(kernels, order, kernels.loadComplexFloat, Input::Complex);
    ExpectDft(kernels, order, kernels.loadComplexDouble, Input::Complex);
}

TEST(Fft, MatchesAPlainDft) {
    for (const CpuFeatures features : kBuilds) {
        for (const unsigned order : {1, 2, 3, 6, 7}) {
            ExpectDftFromEveryLoader<float>(features, order);
            ExpectDftFromEveryLoader<double>(features, order);
        }
    }
}

template <class Real>
void ExpectPowerOutputs(CpuFeatures features) {
    SCOPED_TRACE(features);
    const FftKernels<Real> kernels(features);
    FftContext<Real> context(2, WindowType::Rectangular, DspLibraryInit().tables);
    context.work = {{3, -4}, {0.375, 0.5}, {0, -0x1p-10}, {0, 0}};

    std::vector<float> power(4);
    kernels.power(context, power.data());
    EXPECT_EQ(power, (std::vector<float>{25, 0.390625, 0x1p-20, 0}));

    std::vector<int16_t> decibels(4);
    kernels.logPowerInt16(context, decibels.data(), -100);
    EXPECT_EQ(decibels, (std::vector<int16_t>{0, -4, -60, -100}));

    std::vector<int32_t> millibels(4);
    context.logScale *= 100;
    kernels.logPowerInt32(context, millibels.data(), -35000);
    EXPECT_EQ(millibels, (std::vector<int32_t>{0, -408, -6021, -35000}));

    const std::vector<double> wide = Noise<double>(7, 1);
    std::vector<float> narrow(7);
    kernels.doubleToFloat(narrow.data(), wide.data(), wide.size());
    EXPECT_EQ(narrow, std::vector<float>(wide.begin(), wide.end()));
}

TEST(Dispatch, FftAndItsOutputsAtAnyStackAlignment) {
    AtEveryStackAlignment([] {
        for (const CpuFeatures features : kBuilds) {
            ExpectDftFromEveryLoader<float>(features, 2);
            ExpectDftFromEveryLoader<double>(features, 2);
            ExpectPowerOutputs<float>(features);
            ExpectPowerOutputs<double>(features);
        }
    });
}

TEST(LookupTables, ReachBothEndsOfTheirRange) {
    const LookupTables& tables = DspLibraryInit().tables;
    EXPECT_EQ(tables.log2Single[0], 0);
    EXPECT_EQ(tables.log2Double[512], 1);
    EXPECT_EQ(tables.cosine[500], -1);
    EXPECT_EQ(tables.cosine[1000], 1);
    EXPECT_EQ(tables.sine[250], 1);
    EXPECT_EQ(tables.negatedSine[250], -1);
}

}  // namespace
