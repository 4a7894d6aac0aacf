/*
 * Runs the filter with the kernels of several CPU feature sets and compares its output with a
 * plain convolution in double precision. The helpers build a filter for given features and shape,
 * stream samples through it, and size the output from the count that Process returns. Since a
 * filter carries its delay line and phase from call to call, a comparison with the reference has
 * to start from a cleared filter. Other tests pin down what differs between the builds, such as
 * the order of additions, rounding and saturation, and what must not, such as independence from
 * block sizes and freedom from allocation.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "dsp/AllocationCounter.h"
#include "dsp/StackAlignment.h"
#include "dsp/TFIR_F32.h"
#include "dsp/TestSignals.h"

namespace {

// Feature sets passed to the kernel table. 0 selects the build without SIMD.
constexpr CpuFeatures kBuilds[] = {0, kCpuSse, kCpuSse3, kCpu3DNow, kCpu3DNowExtensions};

struct Shape {
    // Total over the branches: 32 taps at 3/2 make branches of 11, 11 and 10. The counts below are
    // multiples of 4, so SetTapCount keeps them as given.
    unsigned tapCount;
    Ratio ratio;
};

// All three modes; branches of each length modulo 4; fewer taps than branches; M far above L.
constexpr Shape kShapes[] = {
    {4, {1, 1}},  {68, {1, 1}}, {64, {1, 2}}, {20, {1, 7}},  {64, {2, 1}},       {512, {6, 1}},
    {32, {3, 2}}, {36, {5, 3}}, {24, {2, 9}}, {8, {11, 10}}, {9408, {320, 147}},
};

TFIR_F32 MakeFilter(CpuFeatures features, Shape shape, FilterType type = FilterType::BandPass) {
    TFIR_F32 filter(MakeFirKernelTable(features));
    filter.SetFilterType(type);
    filter.SetRateRatio(shape.ratio.up, shape.ratio.down);
    filter.SetTapCount(shape.tapCount);
    return filter;
}

template <class Out = float, class In = float>
std::vector<Out> Filter(TFIR_F32& filter, const std::vector<In>& in,
                        FirFormat format = FirFormat::FloatToFloat) {
    // MaxOutputCount is an upper bound that depends on the input length; the count returned by
    // Process then trims the vector. The filter is taken by reference, so its stream moves on.
    std::vector<Out> out(filter.MaxOutputCount(in.size()));
    out.resize(filter.Process(format, out.data(), in.data(), static_cast<int>(in.size())));
    return out;
}

template <class In, class Out>
void ExpectConvolution(TFIR_F32 filter, FirFormat format, size_t count = 300) {
    // The filter is a copy, so the caller's stream stays where it was, but it must arrive cleared
    // because the reference starts from silence. The amplitudes leave headroom in the integer
    // outputs.
    const double amplitude = std::is_same_v<In, int32_t> ? 1e8 : 1e4;
    // Near 1e8 neighbouring floats are 8 apart, so the tolerance grows with the amplitude: 200
    // there and 0.02 at 1e4. Integer outputs get 1 more, as some builds truncate instead of
    // rounding.
    const double tolerance = amplitude * 2e-6 + (std::is_integral_v<Out> ? 1 : 0);
    const std::vector<In> in = Noise<In>(count, amplitude);
    const Ratio ratio = {filter.Parameters().interpolation, filter.Parameters().decimation};
    const auto expected = Resample(filter.Coefficients(), ratio, std::vector<double>(in.begin(), in.end()));

    const std::vector<Out> out = Filter<Out>(filter, in, format);
    ASSERT_EQ(out.size(), expected.size());
    for (size_t i = 0; i < out.size(); ++i) {
        ASSERT_NEAR(out[i], expected[i], tolerance)
            << "format " << static_cast<int>(format) << ", sample " << i;
    }
}

void ExpectConvolutionInEveryFormat(const TFIR_F32& filter, size_t count) {
    ExpectConvolution<int16_t, int16_t>(filter, FirFormat::Int16ToInt16, count);
    ExpectConvolution<int16_t, float>(filter, FirFormat::Int16ToFloat, count);
    ExpectConvolution<int32_t, int32_t>(filter, FirFormat::Int32ToInt32, count);
    ExpectConvolution<int32_t, float>(filter, FirFormat::Int32ToFloat, count);
    ExpectConvolution<float, float>(filter, FirFormat::FloatToFloat, count);
    ExpectConvolution<float, int16_t>(filter, FirFormat::FloatToInt16, count);
    ExpectConvolution<float, int32_t>(filter, FirFormat::FloatToInt32, count);
}

TEST(FirFilter, EveryKernelMatchesAConvolution) {
    for (const CpuFeatures features : kBuilds) {
        for (const Shape& shape : kShapes) {
            SCOPED_TRACE(testing::Message() << "features " << features << ", " << shape.tapCount << " taps, "
                                            << shape.ratio.up << "/" << shape.ratio.down);
            ExpectConvolutionInEveryFormat(MakeFilter(features, shape), 200);
        }
    }
}

// Sends the same input once in a single call and once in blocks of 1 to 23 samples. The results
// must match bit for bit, so a block boundary may not change even the order of additions.
TEST(FirFilter, OutputDoesNotDependOnTheBlocks) {
    const std::vector<float> in = Noise<float>(1000, 1);
    for (const Shape& shape : kShapes) {
        TFIR_F32 whole = MakeFilter(kCpuSse3, shape);
        // The copy must have a delay line of its own, since both filters run on separately.
        TFIR_F32 cut = whole;
        std::vector<float> joined;
        for (auto next = in.begin(); next != in.end();) {
            // The seed is the number of outputs so far plus 1, which makes the sizes repeatable.
            // Seed 1 gives 48271, and 48271 % 23 + 1 makes a first block of 18. A size is at least
            // 1, so the loop advances even when a block yields no output.
            const auto size = std::min<ptrdiff_t>(
                static_cast<ptrdiff_t>(std::minstd_rand(joined.size() + 1)() % 23 + 1), in.end() - next);
            const std::vector<float> part = Filter(cut, std::vector<float>(next, next + size));
            joined.insert(joined.end(), part.begin(), part.end());
            next += size;

            // None of these may disturb the stream.
            EXPECT_EQ(cut.Process(nullptr, nullptr, 0) + cut.Process(nullptr, nullptr, -3), 0);
            // Twice the ratio reduces to the one already set, and the tap count and rate are
            // unchanged too, so the delay line must survive.
            cut.SetRateRatio(2 * shape.ratio.up, 2 * shape.ratio.down);
            cut.SetTapCount(shape.tapCount);
            cut.SetInputRate(32000);
        }
        EXPECT_EQ(joined, Filter(whole, in)) << shape.ratio.up << "/" << shape.ratio.down;
    }
}

// At 4/5 no two outputs come from one input sample, at 4/1 four do, and the kernels may compute those
// together. Both filters have the same design.
TEST(Dispatch, AnOutputDoesNotDependOnItsNeighbours) {
    const std::vector<float> in = Noise<float>(200, 1);
    for (const CpuFeatures features : kBuilds) {
        // Both work at four times the input rate. At 4/5 the cut-off limit is 12800 Hz, still
        // above the 5000 Hz in use, so clamping does not make the designs differ.
        TFIR_F32 everyOne = MakeFilter(features, {64, {4, 1}});
        TFIR_F32 everyFifth = MakeFilter(features, {64, {4, 5}});
        const std::vector<float> all = Filter(everyOne, in);
        const std::vector<float> some = Filter(everyFifth, in);
        ASSERT_EQ(some.size(), in.size() * 4 / 5);
        for (size_t i = 0; i < some.size(); ++i) {
            // Output i at 4/5 stands at working-rate step 5i, where 4/1 has its output 5i.
            ASSERT_EQ(some[i], all[5 * i]) << "features " << features << ", output " << i;
        }
    }
}

TEST(FirFilter, ProcessAllocatesNothing) {
    const std::vector<float> in = Noise<float>(500, 1);
    for (const CpuFeatures features : kBuilds) {
        for (const Shape& shape : kShapes) {
            TFIR_F32 filter = MakeFilter(features, shape);
            std::vector<float> out(filter.MaxOutputCount(in.size()));
            const AllocationCounter allocations;
            filter.Process(out.data(), in.data(), static_cast<int>(in.size()));
            // Read before the EXPECT, which may allocate for its own message.
            const size_t count = allocations.Count();
            EXPECT_EQ(count, 0u) << "features " << features << ", " << shape.ratio.up << "/"
                                 << shape.ratio.down;
        }
    }
    // A call of the function itself, which the compiler may not leave out as it may a new-expression.
    const AllocationCounter allocations;
    ::operator delete(::operator new(1));
    // A control: without it, a counter that missed allocations would let the loop above pass.
    const size_t count = allocations.Count();
    EXPECT_EQ(count, 1u) << "the counter does not see operator new";
}

TEST(FirFilter, ANewDesignKeepsTheStreamAndANewShapeClearsIt) {
    const std::vector<float> in = Noise<float>(101, 1);
    TFIR_F32 changed = MakeFilter(kCpuSse3, {32, {3, 2}});
    TFIR_F32 steady = MakeFilter(kCpuSse3, {32, {3, 2}}, FilterType::LowPass);
    steady.SetHighCutoff(2000);
    Filter(changed, in);
    Filter(steady, in);
    changed.SetFilterType(FilterType::LowPass);
    changed.SetHighCutoff(2000);
    // Both filters have seen the same input and now have the same design. Had the setters cleared
    // the delay line of `changed`, its first outputs would differ.
    EXPECT_EQ(Filter(changed, in), Filter(steady, in));

    // Each new ratio must clear the history, or the convolution, which assumes silence, would not
    // match. The call to Filter leaves fresh noise behind for the next change to clear.
    for (const Ratio ratio : {Ratio{1, 3}, Ratio{1, 2}}) {
        changed.SetRateRatio(ratio.up, ratio.down);
        ExpectConvolution<float, float>(changed, FirFormat::FloatToFloat);
        Filter(changed, in);
    }
    // 101 inputs at 1/2 leave one to pass over, and a new tap count keeps that phase.
    changed.SetTapCount(16);
    // At 1/2 the first 101 inputs give outputs at 0, 2, ... 100, so input 101 is skipped and 102
    // to 108 give four. A reset phase would give five, and an uncleared delay line values other
    // than zero.
    EXPECT_EQ(Filter(changed, std::vector<float>(9)), std::vector<float>(4));
}

// The last output of a moving average whose taps are all `tap` but the one of the newest sample, which is 0.
// Sample i of `in` meets lane i mod 4.
float MovingSum(CpuFeatures features, double tap, const std::vector<float>& in) {
    // The length must be a multiple of 4, or rounding of the tap count would shift samples to
    // other lanes.
    const auto tapCount = static_cast<unsigned>(in.size());
    TFIR_F32 filter = MakeFilter(features, {tapCount, {1, 1}}, FilterType::MovingAverage);
    // The design spreads the gain over tapCount - 1 taps, so this makes each of them `tap`.
    filter.SetGain(tap * (tapCount - 1));
    return Filter(filter, in).back();
}

TEST(Dispatch, EachBuildAddsInItsOwnOrder) {
    // With taps of 1 each lane holds one input sample. In a float, 2^24 + 1 loses the 1.
    constexpr float kBig = 1 << 24;
    const std::vector<float> neighboursCancel = {kBig, -kBig, 1, 0};
    const std::vector<float> oppositesCancel = {kBig, 1, -kBig, 0};
    EXPECT_EQ(MovingSum(0, 1, neighboursCancel) + MovingSum(0, 1, oppositesCancel), 2);
    // Adding neighbours first gives (big - big) + (1 + 0) = 1, but (big + 1) + (-big + 0) = 0 for
    // the other input. Adding lanes 0 and 2, then 1 and 3, swaps the two results. The build
    // without SIMD gets 1 twice, as its wider registers keep the 1.
    EXPECT_EQ(MovingSum(kCpuSse3, 1, neighboursCancel), 1);
    EXPECT_EQ(MovingSum(kCpuSse3, 1, oppositesCancel), 0);
    for (const CpuFeatures features : {kCpuSse, kCpu3DNow}) {
        EXPECT_EQ(MovingSum(features, 1, neighboursCancel), 0);
        EXPECT_EQ(MovingSum(features, 1, oppositesCancel), 1);
    }
}

TEST(Dispatch, OnlyTheX87AddsProductsUnrounded) {
    // Lane 0 adds -(1 - 2^-24), exact, and then 1 + 2^-11 + 2^-24, which in a float is a tie that rounds
    // down to 1 + 2^-11.
    constexpr float kTap = 1 + 0x1p-12F;
    const std::vector<float> in = {kTap, 0, 0, 0, -(1 - 0x1p-12F), 0, 0, 0};
    // Unrounded, (1 + 2^-11 + 2^-24) - (1 - 2^-24) is 2^-11 + 2^-23. Rounding the first product to
    // a float drops its 2^-24 and leaves 2^-11 + 2^-24.
    EXPECT_EQ(MovingSum(0, kTap, in), 0x1p-11F + 0x1p-23F);
    for (const CpuFeatures features : {kCpuSse, kCpuSse3, kCpu3DNow, kCpu3DNowExtensions}) {
        EXPECT_EQ(MovingSum(features, kTap, in), 0x1p-11F + 0x1p-24F) << "features " << features;
    }
}

template <class Int>
void ExpectConversions(CpuFeatures features, FirFormat format, const std::vector<Int>& expected) {
    // Of four taps, reversed when not interpolating, the centre one meets the sample two steps
    // back. Hence the two zeros that push the last values out and the two leading outputs that are
    // dropped.
    TFIR_F32 delayByTwo = MakeFilter(features, {4, {1, 1}}, FilterType::PassThrough);
    const std::vector<float> in = {2.5, 3.5, -1.75, 40000, -40000, 3e9, -3e9, 0, 0};
    const std::vector<Int> out = Filter<Int>(delayByTwo, in, format);
    EXPECT_EQ(std::vector<Int>(out.begin() + 2, out.end()), expected) << "features " << features;
}

TEST(Dispatch, EachBuildRoundsAndSaturatesInItsOwnWay) {
    constexpr FirFormat k16 = FirFormat::FloatToInt16;
    constexpr FirFormat k32 = FirFormat::FloatToInt32;
    ExpectConversions<int16_t>(0, k16, {2, 4, -2, 32767, -32768, 32767, -32768});
    ExpectConversions<int32_t>(0, k32, {2, 4, -2, 40000, -40000, INT32_MAX, INT32_MIN});
    for (const CpuFeatures features : {kCpuSse, kCpuSse3}) {
        // SSE conversion turns an int32 overflow of either sign into INT32_MIN. So 3e9 becomes
        // -32768 after packing to 16 bits, while 40000 still fits an int32 and saturates properly.
        ExpectConversions<int16_t>(features, k16, {2, 4, -2, 32767, -32768, -32768, -32768});
        ExpectConversions<int32_t>(features, k32, {2, 4, -2, 40000, -40000, INT32_MIN, INT32_MIN});
    }
    for (const CpuFeatures features : {kCpu3DNow, kCpu3DNowExtensions}) {
        // The 3DNow! conversion truncates toward zero, so 3.5 gives 3 and -1.75 gives -1, and it
        // saturates in both directions.
        ExpectConversions<int16_t>(features, k16, {2, 3, -1, 32767, -32768, 32767, -32768});
        ExpectConversions<int32_t>(features, k32, {2, 3, -1, 40000, -40000, INT32_MAX, INT32_MIN});
    }
}

// An aligned SSE access to a misaligned stack slot faults, so a kernel that relies on 16-byte
// alignment must set it up itself. The body captures nothing because it is passed as a plain
// function pointer.
TEST(Dispatch, KernelsRunAtAnyStackAlignment) {
    AtEveryStackAlignment([] {
        for (const CpuFeatures features : {CpuFeatures{0}, kCpuSse, kCpuSse3}) {
            for (const Ratio ratio : {Ratio{1, 1}, Ratio{3, 2}, Ratio{1, 2}}) {
                ExpectConvolutionInEveryFormat(MakeFilter(features, {16, ratio}), 24);
            }
        }
    });
}

TEST(Dispatch, AFilterTooLargeForMemoryIsSilentUntilItShrinks) {
    TFIR_F32 filter;
    const std::vector<float> in(10, 1);
    std::vector<float> out(10);
    // The second attempt asks for the same count and must fail again, not pass as an unchanged
    // setting.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_FALSE(filter.SetTapCount(INT32_MAX));
        EXPECT_EQ(filter.LastError(), FirError::OutOfMemory);
    }
    // A design change while there is no room for the taps must do no harm; Process goes on
    // returning 0 outputs.
    filter.SetHighCutoff(1000);
    EXPECT_EQ(filter.Process(out.data(), in.data(), 10), 0);
    EXPECT_TRUE(filter.SetTapCount(64));

    EXPECT_FALSE(filter.SetRateRatio(1U << 30, 1));  // Its size in bytes wraps to 0 in 32 bits.
    EXPECT_EQ(filter.LastError(), FirError::OutOfMemory);
    EXPECT_EQ(filter.Process(out.data(), in.data(), 10), 0);
    EXPECT_TRUE(filter.SetRateRatio(1, 1));
    ExpectConvolution<float, float>(filter, FirFormat::FloatToFloat, 80);
}

}  // namespace
