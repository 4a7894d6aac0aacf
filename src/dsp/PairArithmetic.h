// Arithmetic on one complex number, in the builds that the FFT kernels come in.
//
//     Scale      each part times the same part of the other
//     Multiply   the complex product
//     Power      re^2 + im^2
#pragma once

#include <pmmintrin.h>

#include "dsp/InstructionSets.h"
#include "dsp/IqPair.h"

template <class Real>
struct PlainPairs {
    using InstructionSet = BaselineInstructions;
    using Pair = IqPair<Real>;

    static Pair Scale(Pair a, Pair b) { return {a.re * b.re, a.im * b.im}; }
    static Pair Multiply(Pair a, Pair b) { return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re}; }
    static float Power(Pair a) { return static_cast<float>(a.re * a.re + a.im * a.im); }
};

struct SseFloatPairs {
    using InstructionSet = SseInstructions;
    using Pair = IqPair<float>;

    // A pair lies in the two low lanes.
    [[gnu::target("sse")]] static __m128 Load(Pair a) { return _mm_setr_ps(a.re, a.im, 0, 0); }
    [[gnu::target("sse")]] static Pair Store(__m128 a) { return {a[0], a[1]}; }
    [[gnu::target("sse")]] static __m128 Swap(__m128 a) {
        return _mm_shuffle_ps(a, a, _MM_SHUFFLE(3, 2, 0, 1));
    }

    [[gnu::target("sse")]] static Pair Scale(Pair a, Pair b) { return Store(_mm_mul_ps(Load(a), Load(b))); }
    [[gnu::target("sse")]] static Pair Multiply(Pair a, Pair b) {
        const __m128 crossed = _mm_mul_ps(Swap(Load(a)), Load({-b.im, b.im}));
        return Store(_mm_add_ps(_mm_mul_ps(Load(a), _mm_set1_ps(b.re)), crossed));
    }
    [[gnu::target("sse")]] static float Power(Pair a) {
        const __m128 squares = _mm_mul_ps(Load(a), Load(a));
        return _mm_cvtss_f32(_mm_add_ss(squares, Swap(squares)));
    }
};

struct Sse3FloatPairs : SseFloatPairs {
    using InstructionSet = Sse3Instructions;

    [[gnu::target("sse3")]] static Pair Multiply(Pair a, Pair b) {
        const __m128 crossed = _mm_mul_ps(Swap(Load(a)), _mm_set1_ps(b.im));
        return Store(_mm_addsub_ps(_mm_mul_ps(Load(a), _mm_set1_ps(b.re)), crossed));
    }
    [[gnu::target("sse3")]] static float Power(Pair a) {
        const __m128 squares = _mm_mul_ps(Load(a), Load(a));
        return _mm_cvtss_f32(_mm_hadd_ps(squares, squares));
    }
};

struct Sse2DoublePairs {
    using InstructionSet = Sse2Instructions;
    using Pair = IqPair<double>;

    [[gnu::target("sse2")]] static __m128d Product(Pair a, Pair b) {
        return _mm_mul_pd(_mm_setr_pd(a.re, a.im), _mm_setr_pd(b.re, b.im));
    }

    [[gnu::target("sse2")]] static Pair Scale(Pair a, Pair b) {
        const __m128d product = Product(a, b);
        return {product[0], product[1]};
    }
    [[gnu::target("sse2")]] static float Power(Pair a) {
        const __m128d squares = Product(a, a);
        return _mm_cvtss_f32(_mm_cvtpd_ps(_mm_add_sd(squares, _mm_unpackhi_pd(squares, squares))));
    }
};

struct Sse3DoublePairs : Sse2DoublePairs {
    using InstructionSet = Sse3Instructions;

    [[gnu::target("sse3")]] static float Power(Pair a) {
        const __m128d squares = Product(a, a);
        return _mm_cvtss_f32(_mm_cvtpd_ps(_mm_hadd_pd(squares, squares)));
    }
};
