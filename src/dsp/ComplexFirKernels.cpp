/*
 * Supplies the multiply-and-add loops of FIR filters over complex samples and picks them by
 * processor. Each arithmetic struct pairs a Dot, which sums taps times samples, with a Store that
 * converts the sum to the output type. The plain version fills the whole table first; only the
 * float-to-float entry is then replaced when SSE or 3DNow! is present.
 */
#include "dsp/ComplexFirKernels.h"

#include <xmmintrin.h>

#include "dsp/FirKernelBuilder.h"
#include "dsp/Saturation.h"

namespace {

using Pair = IqPair<float>;

// With long double sums this is the x87 build, and with float sums the arithmetic of 3DNow!.
template <class Sum>
struct PlainComplexArithmetic {
    using InstructionSet = BaselineInstructions;

    // The two parts never mix, since the coefficients are real. Summing from the last tap to the
    // first fixes how the result rounds.
    static IqPair<Sum> Dot(const Pair* taps, const Pair* samples, size_t length) {
        IqPair<Sum> sum{};
        for (size_t i = length; i-- > 0;) {
            sum.re += static_cast<Sum>(taps[i].re) * samples[i].re;
            sum.im += static_cast<Sum>(taps[i].im) * samples[i].im;
        }
        return sum;
    }

    static void Store(IqPair<Sum> sum, Pair& out) { out = static_cast<Pair>(sum); }
    template <std::integral Int>
    static void Store(IqPair<Sum> sum, IqPair<Int>& out) {
        out = {RoundSaturated<Int>(sum.re), RoundSaturated<Int>(sum.im)};
    }
};

struct SseComplexArithmetic {
    using InstructionSet = SseInstructions;

    [[gnu::target("sse")]] static Pair Dot(const Pair* taps, const Pair* samples, size_t length) {
        __m128 twoSums = _mm_setzero_ps();
        // The length must be even, or `end` would step past 0 and wrap. The samples must start on
        // a 16-byte boundary for the aligned load; the taps need not.
        for (size_t end = length; end > 0; end -= 2) {
            const __m128 twoSamples = _mm_load_ps(&samples[end - 2].re);
            twoSums = _mm_add_ps(twoSums, _mm_mul_ps(_mm_loadu_ps(&taps[end - 2].re), twoSamples));
        }
        // Brings the upper pair down onto the lower: {re0, im0, re1, im1} gives re0 + re1 and im0
        // + im1 in the first two lanes.
        const __m128 sum = _mm_add_ps(twoSums, _mm_movehl_ps(twoSums, twoSums));
        return {sum[0], sum[1]};
    }

    static void Store(Pair sum, Pair& out) { out = sum; }
};

}  // namespace

KernelsByFormat<ComplexFirState> MakeComplexFirKernels(CpuFeatures features) {
    auto kernels = MakeKernelsByFormat<ComplexFirState, PlainComplexArithmetic<long double>, IqPair>();
    auto& floatToFloat = kernels.entries[static_cast<size_t>(FirFormat::FloatToFloat)];
    // Tested first, so a processor with both sets gets SSE.
    if (features & kCpuSse) {
        floatToFloat = MakeKernelsByMode<ComplexFirState, SseComplexArithmetic, Pair, Pair>();
    } else if (features & kCpu3DNow) {
        floatToFloat = MakeKernelsByMode<ComplexFirState, PlainComplexArithmetic<float>, Pair, Pair>();
    }
    return kernels;
}
