/*
 * Tests the FIR kernels and sample converters below the filter class, calling them directly for
 * chosen CPU feature sets. A fresh state is allocated for the shape, loaded with taps converted to
 * the kernel's own format, and then run; the result is compared with the double-precision
 * resampler. A complex kernel is checked as two real filters with the same taps, one for each part
 * of the pairs. Integer kernels must match the reference after its sums are rounded the way that
 * kernel rounds.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "dsp/DspLibrary.h"
#include "dsp/StackAlignment.h"
#include "dsp/TestSignals.h"

namespace {

// Plain filtering, interpolation with decimation, and decimation alone.
constexpr Ratio kEveryMode[] = {{1, 1}, {3, 2}, {1, 3}};
constexpr size_t kSampleCount = 50;

template <class Out, class State, class ToTap, class In>
std::vector<Out> Filter(const KernelsByMode<State>& kernels, ToTap toTap, const std::vector<double>& taps,
                        Ratio ratio, const std::vector<In>& in) {
    // A new state for each call gives the silent start that the reference assumes. It must be
    // allocated for the shape before the taps are loaded.
    State state;
    EXPECT_TRUE(state.Allocate(taps.size(), ratio.up, ratio.down));
    state.Load(taps, true, toTap);
    // Large enough for any decimation; the kernel's return value cuts it to the real count.
    std::vector<Out> out(in.size() * ratio.up);
    out.resize(kernels(state, out.data(), in.data(), static_cast<int>(in.size())));
    return out;
}

// Q15 holds these exactly.
std::vector<double> Taps() {
    std::vector<double> taps;
    // The sum of magnitudes is at most 28 * 3000 / 32768, or 2.57. Inputs up to 10000 therefore
    // stay below 25700 at the output, and no 16-bit result overflows. Noise starts from a fixed
    // seed, so repeated calls give the same taps.
    for (const int16_t tap : Noise<int16_t>(28, 3000)) {
        taps.push_back(tap / 32768.0);
    }
    return taps;
}

// `quantise` turns an exact result into what the kernel should store.
template <class In, class Out, class State, class ToTap>
void ExpectComplexConvolution(const KernelsByMode<State>& kernels, ToTap toTap, double (*quantise)(double)) {
    const auto in = ComplexNoise<In>(kSampleCount, 10000);
    for (const Ratio ratio : kEveryMode) {
        const auto out = Filter<IqPair<Out>>(kernels, toTap, Taps(), ratio, in);
        for (const bool real : {true, false}) {
            std::vector<double> part;
            part.reserve(in.size());
            for (const IqPair<In>& sample : in) {
                part.push_back(real ? sample.re : sample.im);
            }
            const std::vector<double> expected = Resample(Taps(), ratio, part);
            ASSERT_EQ(out.size(), expected.size());
            for (size_t i = 0; i < out.size(); ++i) {
                // For integer outputs 0.01 demands an exact match; for floats it leaves room for
                // single-precision rounding.
                ASSERT_NEAR(real ? out[i].re : out[i].im, quantise(expected[i]), 0.01) << "sample " << i;
            }
        }
    }
}

template <class In, class Out>
void ExpectComplexFormat(CpuFeatures features, FirFormat format) {
    SCOPED_TRACE(testing::Message() << "features " << features << ", format " << static_cast<int>(format));
    // The lambda captures nothing, so it converts to the function pointer. Integer outputs are
    // expected to round to nearest, with ties to even.
    ExpectComplexConvolution<In, Out>(MakeComplexFirKernels(features)[format], ToTapPair, [](double sum) {
        return std::is_integral_v<Out> ? std::rint(sum) : sum;
    });
}

TEST(ComplexFir, EveryKernelMatchesAConvolution) {
    ExpectComplexFormat<int16_t, int16_t>(0, FirFormat::Int16ToInt16);
    ExpectComplexFormat<int16_t, float>(0, FirFormat::Int16ToFloat);
    ExpectComplexFormat<int32_t, int32_t>(0, FirFormat::Int32ToInt32);
    ExpectComplexFormat<int32_t, float>(0, FirFormat::Int32ToFloat);
    ExpectComplexFormat<float, int16_t>(0, FirFormat::FloatToInt16);
    ExpectComplexFormat<float, int32_t>(0, FirFormat::FloatToInt32);
    for (const CpuFeatures features : {CpuFeatures{0}, kCpuSse, kCpu3DNow}) {
        ExpectComplexFormat<float, float>(features, FirFormat::FloatToFloat);
    }
}

// In 32-bit code, a missing EMMS would also spoil the reference's floating-point arithmetic.
TEST(Dispatch, Int16KernelsMatchAConvolution) {
    AtEveryStackAlignment([] {
        const auto in = Noise<int16_t>(kSampleCount, 10000);
        for (const CpuFeatures features : {CpuFeatures{0}, kCpuMmx}) {
            for (const Ratio ratio : kEveryMode) {
                std::vector<int16_t> expected;
                for (const double sum : Resample(Taps(), ratio, std::vector<double>(in.begin(), in.end()))) {
                    // Q15 kernels shift the finished sum down by 15 bits, which rounds toward
                    // minus infinity: -0.5 becomes -1. Flooring the whole sum, and not each
                    // product, gives the same value.
                    expected.push_back(static_cast<int16_t>(std::floor(sum)));
                }
                EXPECT_EQ(Filter<int16_t>(MakeInt16FirKernels(features), ToTapQ15, Taps(), ratio, in),
                          expected);
            }
            ExpectComplexConvolution<int16_t, int16_t>(MakeComplexInt16FirKernels(features), ToTapQ15,
                                                       [](double sum) { return std::floor(sum); });
        }
    });
}

TEST(Int16Fir, OnlyTheComplexSimdBuildSaturates) {
    using Pair = IqPair<int16_t>;
    // Four taps of one half double a constant input once all four hold samples, which is at the
    // last output. 20000 becomes 40000, which wraps to 40000 - 65536 = -25536 in 16 bits or
    // saturates to 32767.
    const std::vector<double> doubler(4, 0.5);
    for (const CpuFeatures features : {CpuFeatures{0}, kCpuMmx, kCpuExtendedMmx, kCpuSse}) {
        const std::vector<int16_t> real(4, 20000);
        const std::vector<Pair> complex(4, {20000, -20000});
        EXPECT_EQ(Filter<int16_t>(MakeInt16FirKernels(features), ToTapQ15, doubler, {1, 1}, real).back(),
                  -25536);
        EXPECT_EQ(
            Filter<Pair>(MakeComplexInt16FirKernels(features), ToTapQ15, doubler, {1, 1}, complex).back(),
            features == 0 ? (Pair{-25536, 25536}) : (Pair{32767, -32768}));
    }
}

// The converter's signature fixes both element types, so callers can pass bare brace lists. One
// output is expected per input element, also where a pair becomes a single value.
template <class In, class Out>
void ExpectConverted(void (*convert)(Out*, const In*, size_t), const std::vector<In>& in,
                     const std::vector<Out>& expected) {
    std::vector<Out> out(in.size());
    convert(out.data(), in.data(), in.size());
    EXPECT_EQ(out, expected);
}

TEST(FormatConverters, ScaleRoundAndPickChannels) {
    const FormatConverters& converters = DspLibraryInit().converters;
    ExpectConverted(converters.int16ToFloat, {INT16_MIN, 1}, {-1, 0x1p-15});
    ExpectConverted(converters.int32ToFloat, {INT32_MIN, 1}, {-1, 0x1p-31});
    // The scale is 32767, as 1 and -1 show, but clamping reaches down to -32768. 0.25 gives
    // 8191.75, which rounds to 8192, and NaN becomes 0.
    ExpectConverted(converters.floatToInt16, {1, -1, 0.25, 7, -7, NAN},
                    {32767, -32767, 8192, 32767, -32768, 0});
    ExpectConverted(converters.complexFloatToInt16, {{0.25, -7}}, {{8192, -32768}});
    // Two samples of INT16_MIN must average to -1, so their sum needs more than 16 bits. The mean
    // of 1 and 0 is half a step, 2^-16.
    ExpectConverted(converters.int16MeanToFloat, {{INT16_MIN, INT16_MIN}, {1, 0}}, {-1, 0x1p-16});
    ExpectConverted(converters.copy, {1, UINT32_MAX}, {1, UINT32_MAX});
    for (const unsigned channel : {0, 1}) {
        // The second pair holds half of full scale in channel 0 and negative full scale in channel
        // 1, so picking the wrong channel changes the result.
        const float picked = channel == 0 ? 0.5 : -1;
        ExpectConverted(converters.int16ChannelToFloat[channel], {{0, 0}, {1 << 14, INT16_MIN}}, {0, picked});
        ExpectConverted(converters.int32ChannelToFloat[channel], {{0, 0}, {1 << 30, INT32_MIN}}, {0, picked});
        ExpectConverted(converters.copyChannel[channel], {{0, 1}, {2, 3}}, {channel, 2 + channel});
    }

    for (const CpuFeatures features : {CpuFeatures{0}, kCpuSse}) {
        // Built from explicit features, unlike the set above that comes from the library's
        // initialisation. With three pairs, a loop that takes two at a time has one left over to
        // convert.
        const FormatConverters build(features);
        ExpectConverted(build.complexInt16ToFloat, {{INT16_MIN, 1}, {2, -4}, {8, 0}},
                        {{-1, 0x1p-15}, {0x1p-14, -0x1p-13}, {0x1p-12, 0}});
        ExpectConverted(build.complexInt32ToFloat, {{INT32_MIN, 1}, {2, -4}, {8, 0}},
                        {{-1, 0x1p-31}, {0x1p-30, -0x1p-29}, {0x1p-28, 0}});
    }
}

}  // namespace
