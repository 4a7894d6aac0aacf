// Conversions between sample formats. As a float, an integer's full scale is 1.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "dsp/CpuFeatures.h"
#include "dsp/IqPair.h"

struct FormatConverters {
    // `count` is the number of elements in each buffer.
    template <class In, class Out>
    using Converter = void (*)(Out* out, const In* in, size_t count);
    // The left channel, then the right.
    template <class T>
    using Stereo = std::array<T, 2>;

    explicit FormatConverters(CpuFeatures features);

    Converter<int16_t, float> int16ToFloat;
    Converter<int32_t, float> int32ToFloat;
    Converter<IqPair<int16_t>, IqPair<float>> complexInt16ToFloat;
    Converter<IqPair<int32_t>, IqPair<float>> complexInt32ToFloat;

    // Times 32767, rounded and saturated.
    Converter<float, int16_t> floatToInt16;
    Converter<IqPair<float>, IqPair<int16_t>> complexFloatToInt16;

    // One converter for each channel.
    Stereo<Converter<Stereo<int16_t>, float>> int16ChannelToFloat;
    Stereo<Converter<Stereo<int32_t>, float>> int32ChannelToFloat;
    Converter<Stereo<int16_t>, float> int16MeanToFloat;

    // For any 32-bit format.
    Converter<uint32_t, uint32_t> copy;
    Stereo<Converter<Stereo<uint32_t>, uint32_t>> copyChannel;

    bool operator==(const FormatConverters&) const = default;
};
