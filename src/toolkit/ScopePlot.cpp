#include "toolkit/ScopePlot.h"

#include <algorithm>
#include <cmath>

#include "toolkit/Scaling.h"

int64_t ScopePlot::XSpan() const {
    return SaturatedDifference(xMax, xMin);
}

int ScopePlot::XToPixel(int64_t x) const {
    return left +
           ToPixel(static_cast<double>(ScaleRounded(SaturatedDifference(x, xMin), width - 1, XSpan())));
}

int ScopePlot::LevelToPixelF(double level) const {
    if (YSpan() <= 0) {
        return Bottom();
    }
    return ToPixel(Bottom() - (level - yMin) * (height - 1) / static_cast<double>(YSpan()));
}

int64_t ScopePlot::PixelToSpan(int pixel, int64_t span) const {
    return width < kMinSize ? 0 : Scale(pixel - left, span, width - 1);
}

int ScopePlot::PixelOfIndex(size_t index, size_t count) const {
    return XToPixel(SaturatedSum(xMin, Scale(XSpan(), index, count - 1)));
}

Segments ScopePlot::Curve(std::span<const float> samples) const {
    if (std::ssize(samples) >= kDenseSamplesPerColumn * width) {
        return Extremes(samples, [&](int column) { return PixelToSpan(left + column, samples.size() - 1); });
    }
    return JoinSamples(samples, [&](size_t index) {
        return POINT{PixelOfIndex(index, samples.size()), LevelToPixelF(samples[index] + levelOffset)};
    });
}

Segments ScopePlot::Bars(std::span<const float> levels) const {
    Segments bars;
    const auto addBar = [&](int x, std::span<const float> share) {
        float highest = 0;
        for (const float level : share) {
            highest = std::isfinite(level) ? std::max(highest, level) : highest;
        }
        bars.push_back({x, Bottom() - ToPixel(highest * static_cast<float>(height)) - 1});
        bars.push_back({x, Bottom()});
    };
    if (std::ssize(levels) <= width) {
        for (size_t index = 0; index < levels.size(); ++index) {
            addBar(PixelOfIndex(index, levels.size()), levels.subspan(index, 1));
        }
        return bars;
    }
    size_t begin = 0;
    for (int x = left; x < left + width; ++x) {
        const auto end = static_cast<size_t>(PixelToSpan(x, levels.size()));
        addBar(x, levels.subspan(begin, end - begin));
        begin = end;
    }
    return bars;
}

Segments ScopePlot::Extremes(std::span<const float> samples,
                             const std::function<int64_t(int)>& firstIndex) const {
    Segments columns;
    for (int column = 0; column < width; ++column) {
        const int64_t last = std::min<int64_t>(firstIndex(column + 1), samples.size() - 1);
        float lowest = INFINITY;
        float highest = -INFINITY;
        for (int64_t index = std::max<int64_t>(firstIndex(column), 0); index <= last; ++index) {
            if (std::isfinite(samples[index])) {
                lowest = std::min(lowest, samples[index]);
                highest = std::max(highest, samples[index]);
            }
        }
        if (lowest <= highest) {
            // GDI leaves out a line's last pixel, so one of no length would not show.
            const int bottom = LevelToPixelF(lowest + levelOffset);
            columns.push_back({left + column, bottom});
            columns.push_back({left + column, std::min(LevelToPixelF(highest + levelOffset), bottom - 1)});
        }
    }
    return columns;
}

Segments JoinSamples(std::span<const float> samples, const std::function<POINT(size_t index)>& pointOf) {
    Segments lines;
    lines.reserve(2 * samples.size());
    for (size_t index = 1; index < samples.size(); ++index) {
        if (std::isfinite(samples[index - 1]) && std::isfinite(samples[index])) {
            lines.push_back(pointOf(index - 1));
            lines.push_back(pointOf(index));
        }
    }
    return lines;
}
