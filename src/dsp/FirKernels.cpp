/*
 * Supplies the sums and output conversions that FirState::Run needs, in four variants of
 * arithmetic, and picks one from the processor's features. Each variant gives Run a Dot over the
 * padded delay line and a Store for the output types; the two SSE ones add a DotPair for two
 * branches at once. MakeFirKernelTable asks ChooseFirBuild for a build and instantiates the whole
 * table with its arithmetic. The structs hold no data, so what lasts between calls lies in the
 * FirState.
 */
#include "dsp/FirKernels.h"

#include <pmmintrin.h>

#include <array>
#include <utility>

#include "dsp/FirKernelBuilder.h"
#include "dsp/Saturation.h"

// Every build works from the highest block of four taps down to the lowest.
namespace {

// One product at a time, into one x87 register.
struct X87Arithmetic {
    using InstructionSet = BaselineInstructions;

    // The length must be a multiple of kFirBlock, or the unsigned end would step past 0 and wrap;
    // Run passes the padded size of the delay line.
    static long double Dot(const float* taps, const float* samples, size_t length) {
        long double sum = 0;
        for (size_t end = length; end > 0; end -= kFirBlock) {
            // A length of 8 adds products 4, 5, 6, 7 and then 0, 1, 2, 3; another order can change
            // the last bits of the sum.
            for (size_t i = end - kFirBlock; i < end; ++i) {
                sum += static_cast<long double>(taps[i]) * samples[i];
            }
        }
        return sum;
    }

    static void Store(long double sum, float& out) { out = static_cast<float>(sum); }
    template <std::integral Int>
    static void Store(long double sum, Int& out) {
        out = RoundSaturated<Int>(sum);
    }
};

// The arithmetic of 3DNow!, with two registers of two lanes, in plain code.
struct Amd3DNowArithmetic {
    using InstructionSet = BaselineInstructions;

    // The x87 would keep more than single precision unless each result goes through memory.
    static float Rounded(float value) {
        const volatile float stored = value;
        return stored;
    }
    static float Add(float a, float b) { return Rounded(a + b); }

    static float Dot(const float* taps, const float* samples, size_t length) {
        std::array<float, kFirBlock> lanes{};
        for (size_t i = length; i-- > 0;) {
            // Entry i goes to lane i % 4, as in a vector register: with a length of 8, lane 3
            // takes product 7 and then product 3.
            lanes[i % kFirBlock] = Add(lanes[i % kFirBlock], Rounded(taps[i] * samples[i]));
        }
        return Add(Add(lanes[0], lanes[2]), Add(lanes[1], lanes[3]));
    }

    static void Store(float sum, float& out) { out = sum; }
    template <std::integral Int>
    static void Store(float sum, Int& out) {
        // 2.7 becomes 2 here, where the rounding builds give 3.
        out = TruncateSaturated<Int>(sum);
    }
};

struct SseArithmetic {
    using InstructionSet = SseInstructions;

    [[gnu::target("sse")]] static __m128 SumLanes(const float* taps, const float* samples, size_t length) {
        __m128 lanes = _mm_setzero_ps();
        for (size_t end = length; end > 0; end -= kFirBlock) {
            const size_t i = end - kFirBlock;
            // The taps start at the ring's position, which can be any entry, so only the samples,
            // read from the start of the delay line, allow an aligned load.
            lanes = _mm_add_ps(lanes, _mm_mul_ps(_mm_loadu_ps(taps + i), _mm_load_ps(samples + i)));
        }
        return lanes;
    }

    // Each sum in the order of SumLanes.
    [[gnu::target("sse")]] static void SumLanePair(const float* first, const float* second,
                                                   const float* samples, size_t length, __m128& firstLanes,
                                                   __m128& secondLanes) {
        firstLanes = _mm_setzero_ps();
        secondLanes = _mm_setzero_ps();
        for (size_t end = length; end > 0; end -= kFirBlock) {
            const size_t i = end - kFirBlock;
            const __m128 block = _mm_load_ps(samples + i);
            firstLanes = _mm_add_ps(firstLanes, _mm_mul_ps(_mm_loadu_ps(first + i), block));
            secondLanes = _mm_add_ps(secondLanes, _mm_mul_ps(_mm_loadu_ps(second + i), block));
        }
    }

    // (0 + 2) + (1 + 3)
    [[gnu::target("sse")]] static float AddLanes(__m128 lanes) {
        // The high half is added to the low one, giving 0 + 2 in lane 0 and 1 + 3 in lane 1; the
        // shuffle then brings lane 1 down for the last addition.
        const __m128 pairs = _mm_add_ps(lanes, _mm_movehl_ps(lanes, lanes));
        return _mm_cvtss_f32(_mm_add_ss(pairs, _mm_shuffle_ps(pairs, pairs, 1)));
    }

    [[gnu::target("sse")]] static float Dot(const float* taps, const float* samples, size_t length) {
        return AddLanes(SumLanes(taps, samples, length));
    }

    [[gnu::target("sse")]] static std::pair<float, float> DotPair(const float* first, const float* second,
                                                                  const float* samples, size_t length) {
        __m128 firstLanes;
        __m128 secondLanes;
        SumLanePair(first, second, samples, length, firstLanes, secondLanes);
        return {AddLanes(firstLanes), AddLanes(secondLanes)};
    }

    static void Store(float sum, float& out) { out = sum; }
    [[gnu::target("sse")]] static void Store(float sum, int32_t& out) {
        out = _mm_cvtss_si32(_mm_set_ss(sum));
    }
    [[gnu::target("sse")]] static void Store(float sum, int16_t& out) {
        // The clamp acts on the converted integer: 40000 becomes 32767, but 3e9 has already turned
        // into INT32_MIN and ends as -32768.
        out = static_cast<int16_t>(std::clamp(_mm_cvtss_si32(_mm_set_ss(sum)), INT16_MIN, INT16_MAX));
    }
};

// Takes Store and the lane sums from the base, but replaces Dot and DotPair together: with the
// inherited DotPair, an interpolator's paired branches would be added in another order than an
// unpaired last one.
struct Sse3Arithmetic : SseArithmetic {
    using InstructionSet = Sse3Instructions;

    // (0 + 1) + (2 + 3)
    [[gnu::target("sse3")]] static float Dot(const float* taps, const float* samples, size_t length) {
        const __m128 lanes = SumLanes(taps, samples, length);
        const __m128 pairs = _mm_hadd_ps(lanes, lanes);
        return _mm_cvtss_f32(_mm_hadd_ps(pairs, pairs));
    }

    // The same additions for both sums, which the two horizontal additions make side by side.
    [[gnu::target("sse3")]] static std::pair<float, float> DotPair(const float* first, const float* second,
                                                                   const float* samples, size_t length) {
        __m128 firstLanes;
        __m128 secondLanes;
        SumLanePair(first, second, samples, length, firstLanes, secondLanes);
        // Holds 0 + 1 and 2 + 3 of the first sum, then the same of the second; the next addition
        // leaves the first total in lane 0 and the second in lane 1.
        const __m128 pairs = _mm_hadd_ps(firstLanes, secondLanes);
        const __m128 sums = _mm_hadd_ps(pairs, pairs);
        return {_mm_cvtss_f32(sums), _mm_cvtss_f32(_mm_shuffle_ps(sums, sums, 1))};
    }
};

}  // namespace

// The order of the tests is the order of preference: a processor with both 3DNow! and SSE3 gets a
// 3DNow! build, and one with none of these features gets X87.
FirBuild ChooseFirBuild(CpuFeatures features) {
    if (features & kCpu3DNowExtensions) {
        return FirBuild::Amd3DNowExtensions;
    }
    if (features & kCpu3DNow) {
        return FirBuild::Amd3DNow;
    }
    if (features & kCpuSse3) {
        return FirBuild::Sse3;
    }
    return features & kCpuSse ? FirBuild::Sse : FirBuild::X87;
}

FirKernelTable MakeFirKernelTable(CpuFeatures features) {
    switch (ChooseFirBuild(features)) {
    case FirBuild::Amd3DNowExtensions:  // Its 16-bit conversions are shorter, but give the same results.
    case FirBuild::Amd3DNow:
        return MakeKernelsByFormat<FloatFirState, Amd3DNowArithmetic>();
    case FirBuild::Sse3:
        return MakeKernelsByFormat<FloatFirState, Sse3Arithmetic>();
    case FirBuild::Sse:
        return MakeKernelsByFormat<FloatFirState, SseArithmetic>();
    case FirBuild::X87:
        break;
    }
    return MakeKernelsByFormat<FloatFirState, X87Arithmetic>();
}
