// The geometry of a plot: where values lie in its rectangle, and the line segments that show a set of them.
#pragma once

#include <functional>
#include <span>
#include <vector>

#include "toolkit/Geometry.h"

// Each pair of points is one line.
using Segments = std::vector<POINT>;

struct ScopePlot {
    static constexpr int kMinSize = 2;
    // From here on a trace shows each column's extremes, so that its cost does not grow with the data.
    static constexpr int kDenseSamplesPerColumn = 4;

    int left = 0;
    int top = 0;
    int width = kMinSize;
    int height = kMinSize;
    int64_t xMin = -18000;
    int64_t xMax = 18000;
    int yMin = -100;
    int yMax = 0;
    float levelOffset = 0;

    // The row of the x axis.
    int Bottom() const { return top + height; }
    int64_t XSpan() const;
    int64_t YSpan() const { return int64_t{yMax} - yMin; }

    int XToPixel(int64_t x) const;
    // With an empty y range every level lies on the x axis.
    int LevelToPixelF(double level) const;
    int LevelToPixel(int level) const { return LevelToPixelF(level); }
    // The part of `span` that lies left of the pixel, if all of it covers the plot.
    int64_t PixelToSpan(int pixel, int64_t span) const;

    // These two take at least two values.
    Segments Curve(std::span<const float> samples) const;
    Segments Bars(std::span<const float> levels) const;
    // Column i shows the samples from firstIndex(i) to firstIndex(i + 1), both included.
    Segments Extremes(std::span<const float> samples, const std::function<int64_t(int)>& firstIndex) const;

private:
    int PixelOfIndex(size_t index, size_t count) const;
};

// Joins neighbouring samples where both are finite.
Segments JoinSamples(std::span<const float> samples, const std::function<POINT(size_t index)>& pointOf);
