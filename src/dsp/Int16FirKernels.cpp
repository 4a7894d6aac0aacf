#include "dsp/Int16FirKernels.h"

#include <mmintrin.h>

#include <cstring>

#include "dsp/FirKernelBuilder.h"
#include "dsp/Saturation.h"

namespace {

constexpr int kFractionBits = 15;

struct PlainInt16Arithmetic {
    using InstructionSet = BaselineInstructions;

    static int32_t AddWrapping(int32_t sum, int32_t product) {
        return static_cast<int32_t>(static_cast<uint32_t>(sum) + static_cast<uint32_t>(product));
    }

    static int32_t Dot(const int16_t* taps, const int16_t* samples, size_t length) {
        int32_t sum = 0;
        for (size_t i = length; i-- > 0;) {
            sum = AddWrapping(sum, taps[i] * samples[i]);
        }
        return sum;
    }

    static IqPair<int32_t> Dot(const int16_t* taps, const IqPair<int16_t>* samples, size_t length) {
        IqPair<int32_t> sum{};
        for (size_t i = length; i-- > 0;) {
            sum = {AddWrapping(sum.re, taps[i] * samples[i].re),
                   AddWrapping(sum.im, taps[i] * samples[i].im)};
        }
        return sum;
    }

    static void Store(int32_t sum, int16_t& out) { out = static_cast<int16_t>(sum >> kFractionBits); }
    static void Store(IqPair<int32_t> sum, IqPair<int16_t>& out) {
        Store(sum.re, out.re);
        Store(sum.im, out.im);
    }
};

struct MmxArithmetic {
    using InstructionSet = MmxInstructions;

    [[gnu::target("mmx")]] static __m64 Load(const void* fourWords) {
        __m64 words;
        std::memcpy(&words, fourWords, sizeof words);
        return words;
    }

    [[gnu::target("mmx")]] static int32_t AddLanes(__m64 lanes) {
        return _mm_cvtsi64_si32(_mm_add_pi32(lanes, _mm_unpackhi_pi32(lanes, lanes)));
    }

    [[gnu::target("mmx")]] static int32_t Dot(const int16_t* taps, const int16_t* samples, size_t length) {
        __m64 sum = _mm_setzero_si64();
        for (size_t end = length; end > 0; end -= kFirBlock) {
            sum = _mm_add_pi32(sum,
                               _mm_madd_pi16(Load(taps + end - kFirBlock), Load(samples + end - kFirBlock)));
        }
        return AddLanes(sum);
    }

    [[gnu::target("mmx")]] static IqPair<int32_t> Dot(const int16_t* taps, const IqPair<int16_t>* samples,
                                                      size_t length) {
        __m64 re = _mm_setzero_si64();
        __m64 im = re;
        for (size_t end = length; end > 0; end -= kFirBlock) {
            const size_t i = end - kFirBlock;
            const __m64 even =
                _mm_unpacklo_pi16(Load(samples + i), Load(samples + i + 2));                // re0 re2 im0 im2
            const __m64 odd = _mm_unpackhi_pi16(Load(samples + i), Load(samples + i + 2));  // re1 re3 im1 im3
            re = _mm_add_pi32(re, _mm_madd_pi16(Load(taps + i), _mm_unpacklo_pi16(even, odd)));
            im = _mm_add_pi32(im, _mm_madd_pi16(Load(taps + i), _mm_unpackhi_pi16(even, odd)));
        }
        return {AddLanes(re), AddLanes(im)};
    }

    static int16_t Saturate(int32_t sum) {
        return static_cast<int16_t>(std::clamp(sum >> kFractionBits, INT16_MIN, INT16_MAX));
    }
    static void Store(int32_t sum, int16_t& out) { PlainInt16Arithmetic::Store(sum, out); }
    static void Store(IqPair<int32_t> sum, IqPair<int16_t>& out) {
        out = {Saturate(sum.re), Saturate(sum.im)};
    }
};

template <class Sample, class State = FirState<int16_t, Sample>>
KernelsByMode<State> MakeKernels(bool useMmx) {
    return useMmx ? MakeKernelsByMode<State, MmxArithmetic, Sample, Sample>()
                  : MakeKernelsByMode<State, PlainInt16Arithmetic, Sample, Sample>();
}

}  // namespace

int16_t ToTapQ15(double coefficient) {
    return RoundSaturated<int16_t>(std::ldexp(coefficient, kFractionBits));
}

KernelsByMode<Int16FirState> MakeInt16FirKernels(CpuFeatures features) {
    return MakeKernels<int16_t>((features & kCpuMmx) != 0);
}

// SSE and extended MMX both include MMX, and their shuffle would not change a result.
KernelsByMode<ComplexInt16FirState> MakeComplexInt16FirKernels(CpuFeatures features) {
    return MakeKernels<IqPair<int16_t>>((features & (kCpuSse | kCpuExtendedMmx | kCpuMmx)) != 0);
}
