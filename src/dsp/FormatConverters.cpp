/*
 * Fills a table of conversions between integer and float samples, and of plain copies, for single
 * samples, pairs and one channel of stereo frames. The loop templates take the conversion as a
 * template argument, so each instance is a plain function that the table can hold. The constructor
 * first sets portable versions, then replaces two of them when the processor has SSE.
 */
#include "dsp/FormatConverters.h"

#include <xmmintrin.h>

#include <algorithm>
#include <limits>

#include "dsp/Saturation.h"

namespace {

template <class T>
using Stereo = FormatConverters::Stereo<T>;

// The lowest value is a power of two, so the factor is exact: 1 / 32768 for 16 bits takes -32768
// to -1 and 32767 to just below 1.
template <class Int>
constexpr float kUnit = -1 / static_cast<float>(std::numeric_limits<Int>::min());

template <class Int>
float ToFloat(Int sample) {
    return static_cast<float>(sample) * kUnit<Int>;
}

int16_t ToInt16(float sample) {
    // The scale is 32767, not 32768: 1 becomes 32767, -1 becomes -32767, and 1.5 saturates at
    // 32767.
    return RoundSaturated<int16_t>(static_cast<long double>(sample) * INT16_MAX);
}

float MeanToFloat(Stereo<int16_t> frame) {
    // The sum is an int and cannot overflow; halving through the factor keeps half steps, so 1 and
    // 2 give 1.5 / 32768.
    return static_cast<float>(frame[0] + frame[1]) * (kUnit<int16_t> / 2);
}

uint32_t Unchanged(uint32_t sample) {
    return sample;
}

template <auto kConvert, class In, class Out>
void EachSample(Out* out, const In* in, size_t count) {
    std::transform(in, in + count, out, kConvert);
}

template <auto kConvert, class In, class Out>
void EachPair(IqPair<Out>* out, const IqPair<In>* in, size_t count) {
    std::transform(in, in + count, out, [](IqPair<In> pair) {
        return IqPair<Out>{kConvert(pair.re), kConvert(pair.im)};
    });
}

template <auto kConvert, size_t kChannel, class In, class Out>
void OneChannel(Out* out, const Stereo<In>* in, size_t count) {
    std::transform(in, in + count, out, [](Stereo<In> frame) { return kConvert(frame[kChannel]); });
}

// SSE's packed conversions go through the MMX registers; the scalar one leaves the x87 state alone.
template <class Int>
[[gnu::target("sse")]] __m128 LoadPairSse(IqPair<Int> pair) {
    const __m128 zero = _mm_setzero_ps();
    // The lanes are re, im, 0, 0, so the low halves of two such registers join into two pairs.
    return _mm_unpacklo_ps(_mm_cvtsi32_ss(zero, pair.re), _mm_cvtsi32_ss(zero, pair.im));
}

template <class Int>
[[gnu::target("sse")]] void PairsToFloatSse(IqPair<float>* out, const IqPair<Int>* in, size_t count) {
    for (; count >= 2; count -= 2, in += 2, out += 2) {
        const __m128 twoPairs = _mm_movelh_ps(LoadPairSse(in[0]), LoadPairSse(in[1]));
        _mm_storeu_ps(&out->re, _mm_mul_ps(twoPairs, _mm_set1_ps(kUnit<Int>)));
    }
    // Converts the odd pair left over: a count of 5 makes two passes and leaves one.
    EachPair<ToFloat<Int>>(out, in, count);
}

}  // namespace

FormatConverters::FormatConverters(CpuFeatures features)
    : int16ToFloat(EachSample<ToFloat<int16_t>>),
      int32ToFloat(EachSample<ToFloat<int32_t>>),
      complexInt16ToFloat(EachPair<ToFloat<int16_t>>),
      complexInt32ToFloat(EachPair<ToFloat<int32_t>>),
      floatToInt16(EachSample<ToInt16>),
      complexFloatToInt16(EachPair<ToInt16>),
      int16ChannelToFloat{OneChannel<ToFloat<int16_t>, 0>, OneChannel<ToFloat<int16_t>, 1>},
      int32ChannelToFloat{OneChannel<ToFloat<int32_t>, 0>, OneChannel<ToFloat<int32_t>, 1>},
      int16MeanToFloat(EachSample<MeanToFloat>),
      copy(EachSample<Unchanged>),
      copyChannel{OneChannel<Unchanged, 0>, OneChannel<Unchanged, 1>} {
    if (features & kCpuSse) {
        complexInt16ToFloat = PairsToFloatSse;
        complexInt32ToFloat = PairsToFloatSse;
    }
}
