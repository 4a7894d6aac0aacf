/*
 * Builds the tables an FFT needs and the kernels that work on them. A loader weights the input and
 * scatters it into `work` in bit-reversed order, so that the transform can run in place and leave
 * the spectrum in natural order for the output kernels. The kernels are templates over a pair
 * arithmetic; the constructor sets the plain builds and then overwrites some with SIMD ones. A
 * context is both workspace and result, so two threads must not run transforms on the same one.
 */
#include "dsp/FftKernels.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>
#include <type_traits>

#include "dsp/PairArithmetic.h"
#include "dsp/Saturation.h"

namespace {

template <class Real>
IqPair<Real> Twiddle(size_t index, size_t length) {
    // The minus sign makes the transform a forward one. The angle is worked out in double and
    // rounded only at the end: index 1 of length 4 gives -pi / 2, hence about (0, -1).
    const double angle = -2 * std::numbers::pi * static_cast<double>(index) / static_cast<double>(length);
    return {static_cast<Real>(std::cos(angle)), static_cast<Real>(std::sin(angle))};
}

template <class Pairs, class Real, class In>
void LoadPairs(FftContext<Real>& context, const IqPair<In>* in) {
    Pairs::InstructionSet::Call([&] {
        for (size_t i = 0; i < context.length; ++i) {
            // The two parts are neighbouring real samples, so each has a weight of its own.
            context.work[context.bitReversed[i]] = Pairs::Scale(IqPair<Real>(in[i]), context.fullWindow[i]);
        }
    });
}

template <class Pairs, class Real, class In>
void LoadComplex(FftContext<Real>& context, const IqPair<In>* in) {
    Pairs::InstructionSet::Call([&] {
        for (size_t i = 0; i < context.length; ++i) {
            // The window is symmetric, so the right half reads the left one backwards: with length
            // 8, sample 5 takes weight 2. Both parts belong to one moment and share it.
            const Real weight = context.halfWindow[std::min(i, context.length - 1 - i)];
            context.work[context.bitReversed[i]] = Pairs::Scale(IqPair<Real>(in[i]), {weight, weight});
        }
    });
}

// Joins each four neighbouring spectra of `size` points into one. They stand in bit-reversed order, so the
// second and the third have changed places.
template <class Pairs, class Real, class TwiddleAt>
void Radix4Pass(std::span<IqPair<Real>> points, size_t size, TwiddleAt twiddleAt) {
    // Scales the angles of this pass to the full-length twiddle table. For 16 points and size 4
    // the step is 1, and k = 3 uses entries 3, 6 and 9. The highest index stays below three
    // quarters of the length.
    const size_t step = points.size() / (4 * size);
    for (size_t k = 0; k < size; ++k) {
        const IqPair<Real> once = twiddleAt(k * step);
        const IqPair<Real> twice = twiddleAt(2 * k * step);
        const IqPair<Real> thrice = twiddleAt(3 * k * step);
        for (size_t i = k; i < points.size(); i += 4 * size) {
            const IqPair<Real> a = points[i];
            const IqPair<Real> b = Pairs::Multiply(points[i + size], twice);
            const IqPair<Real> c = Pairs::Multiply(points[i + 2 * size], once);
            const IqPair<Real> d = Pairs::Multiply(points[i + 3 * size], thrice);
            const IqPair<Real> turned = {c.im - d.im, d.re - c.re};  // -i (c - d)
            points[i] = (a + b) + (c + d);
            points[i + size] = (a - b) + turned;
            points[i + 2 * size] = (a + b) - (c + d);
            points[i + 3 * size] = (a - b) - turned;
        }
    }
}

template <class Pairs, bool kUseTable, class Real>
void TransformInPlace(FftContext<Real>& context) {
    Pairs::InstructionSet::Call([&] {
        const std::span points(context.work);
        size_t size = 1;
        // A length that is no power of 4 begins with one radix-2 pass.
        if (std::countr_zero(context.length) % 2 != 0) {
            // The factors of this pass are all 1, so it needs no multiplication. A length of 32
            // goes from here through radix-4 passes at sizes 2 and 8.
            for (size_t i = 0; i < points.size(); i += 2) {
                const IqPair<Real> difference = points[i] - points[i + 1];
                points[i] = points[i] + points[i + 1];
                points[i + 1] = difference;
            }
            size = 2;
        }
        for (; size < points.size(); size *= 4) {
            // The table was filled by the same Twiddle function, so both variants use equal
            // factors and differ only in when these are computed.
            Radix4Pass<Pairs>(points, size, [&](size_t index) {
                return kUseTable ? context.twiddles[index] : Twiddle<Real>(index, context.length);
            });
        }
    });
}

// Writes one float for each point, in double precision too, so `out` needs room for `length`
// values.
template <class Pairs, class Real>
void StorePower(const FftContext<Real>& context, float* out) {
    Pairs::InstructionSet::Call([&] {
        for (const IqPair<Real>& point : context.work) {
            *out++ = Pairs::Power(point);
        }
    });
}

// From the float's exponent, and a table for the top bits of its mantissa.
template <class Real>
Real Log2(const LookupTables& tables, float value) {
    // For 6, which is 1.5 * 4, the exponent is 129 - 127 = 2 and the table adds the logarithm of
    // 1.5. The sign bit is not masked off, so the value must not be negative. Zero gives a finite
    // result near -127, not minus infinity.
    constexpr unsigned kMantissaBits = 23;
    constexpr int kExponentBias = 127;
    const auto bits = std::bit_cast<uint32_t>(value);
    const auto exponent = static_cast<Real>(static_cast<int>(bits >> kMantissaBits) - kExponentBias);
    const size_t index = (bits >> (kMantissaBits - LookupTables::kLog2Bits)) % LookupTables::kLog2Steps;
    if constexpr (std::is_same_v<Real, float>) {
        return exponent + tables.log2Single[index];
    } else {
        return exponent + tables.log2Double[index];
    }
}

template <class Pairs, class Real, class Out>
void StoreLogPower(const FftContext<Real>& context, Out* out, Out floor) {
    Pairs::InstructionSet::Call([&] {
        for (const IqPair<Real>& point : context.work) {
            // With the default scale a power of 0.001 becomes -30, and a power of 4 becomes 6 and
            // is cut to 0. Rounding saturates before the clamp, so an extreme level cannot wrap
            // round in a narrow integer.
            const Real level = context.logScale * Log2<Real>(*context.tables, Pairs::Power(point));
            *out++ = std::min<Out>(std::max(RoundSaturated<Out>(level), floor), 0);
        }
    });
}

void DoubleToFloat(float* out, const double* in, size_t count) {
    std::transform(in, in + count, out, [](double value) { return static_cast<float>(value); });
}

[[gnu::target("sse2")]] void DoubleToFloatSse2(float* out, const double* in, size_t count) {
    for (; count >= 4; count -= 4, in += 4, out += 4) {
        // Each conversion leaves two floats in the lower half of its register, and movelh joins
        // the two halves. The loads and the store accept any alignment.
        _mm_storeu_ps(out, _mm_movelh_ps(_mm_cvtpd_ps(_mm_loadu_pd(in)), _mm_cvtpd_ps(_mm_loadu_pd(in + 2))));
    }
    // Pointers and count have moved on with the loop, so this takes the 0 to 3 values left over: 2
    // of 10.
    DoubleToFloat(out, in, count);
}

// `DoublePairs` is the build for input in double precision, which SSE cannot read.
template <class Pairs, class DoublePairs, class Real>
void SetLoadersAndLogPower(FftKernels<Real>& kernels) {
    // The type of the member being assigned picks the template's input type, so the same
    // expression yields a different function on each line.
    kernels.loadInt16Pairs = LoadPairs<Pairs>;
    kernels.loadInt32Pairs = LoadPairs<Pairs>;
    kernels.loadFloatPairs = LoadPairs<Pairs>;
    kernels.loadDoublePairs = LoadPairs<DoublePairs>;

    kernels.loadComplexInt16 = LoadComplex<Pairs>;
    kernels.loadComplexInt32 = LoadComplex<Pairs>;
    kernels.loadComplexFloat = LoadComplex<Pairs>;
    kernels.loadComplexDouble = LoadComplex<DoublePairs>;

    kernels.logPowerInt16 = StoreLogPower<Pairs>;
    kernels.logPowerInt32 = StoreLogPower<Pairs>;
}

// In double precision both transforms stay the plain builds whatever the processor has.
void SetSimdKernels(FftKernels<double>& kernels, CpuFeatures features) {
    if (features & kCpuSse2) {
        SetLoadersAndLogPower<Sse2DoublePairs, Sse2DoublePairs>(kernels);
        kernels.doubleToFloat = DoubleToFloatSse2;
    }
    if (features & kCpuSse3) {
        kernels.power = StorePower<Sse3DoublePairs>;
    }
}

void SetSimdKernels(FftKernels<float>& kernels, CpuFeatures features) {
    if (features & kCpuSse) {
        SetLoadersAndLogPower<SseFloatPairs, PlainPairs<float>>(kernels);
        kernels.transformWithTwiddles = TransformInPlace<SseFloatPairs, true>;
    }
    // Has to come after the SSE block, whose transform it replaces. The SSE loaders stay in place.
    if (features & kCpuSse3) {
        kernels.transformWithTwiddles = TransformInPlace<Sse3FloatPairs, true>;
        kernels.power = StorePower<Sse3FloatPairs>;
    }
}

}  // namespace

template <class Real>
FftContext<Real>::FftContext(unsigned order, WindowType window, const LookupTables& lookupTables)
    : length(size_t{1} << std::max(order, 1U)), work(length), bitReversed(length), tables(&lookupTables) {
    std::vector<double> weights(2 * length);
    // A window of twice the length, as each complex point packs two real samples. It is made in
    // double and only then converted to Real.
    MakeWindow({}, window, weights, 2 * length, WindowPart::Whole);
    for (size_t i = 0; i < length; ++i) {
        // Reverses i from the result for i / 2: shift that right and put the lowest bit of i on
        // top. With length 8, entry 1 is 4, so entry 3 is 4 / 2 + 4 = 6, or 011 turned into 110.
        // Entry 0 reads its own initial 0.
        bitReversed[i] = static_cast<uint32_t>(bitReversed[i / 2] / 2 + i % 2 * (length / 2));
        fullWindow.push_back(IqPair<Real>(IqPair<double>{weights[2 * i], weights[2 * i + 1]}));
        twiddles.push_back(Twiddle<Real>(i, length));
    }
    // The buffer is used again. Cutting it to the count that MakeWindow returns keeps the rest of
    // the full window out of `halfWindow`.
    weights.resize(MakeWindow({}, window, weights, length, WindowPart::LeftHalf));
    halfWindow.assign(weights.begin(), weights.end());
}

template <class Real>
FftKernels<Real>::FftKernels(CpuFeatures features)
    : transform(TransformInPlace<PlainPairs<Real>, false>),
      transformWithTwiddles(TransformInPlace<PlainPairs<Real>, true>),
      power(StorePower<PlainPairs<Real>>),
      doubleToFloat(DoubleToFloat) {
    // Sets all the remaining pointers to plain builds before any SIMD choice, so none is left
    // unset when the processor has no SIMD.
    SetLoadersAndLogPower<PlainPairs<Real>, PlainPairs<Real>>(*this);
    SetSimdKernels(*this, features);
}

// The template bodies are visible only here, so other sources can link against just these two
// precisions.
template struct FftContext<float>;
template struct FftContext<double>;
template struct FftKernels<float>;
template struct FftKernels<double>;
