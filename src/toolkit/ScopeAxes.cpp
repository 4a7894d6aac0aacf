#include "toolkit/ScopeAxes.h"

#include <algorithm>
#include <cmath>

#include "foundation/Formatters.h"
#include "toolkit/Gdi.h"
#include "toolkit/Scaling.h"

namespace {

struct Prefix {
    int64_t divisor;
    const char* text;
};

Prefix PrefixFor(int64_t first, int64_t last) {
    constexpr Prefix kPrefixes[] = {{1'000'000'000, " G"}, {1'000'000, " M"}, {1000, " k"}};
    for (const Prefix& prefix : kPrefixes) {
        if (first < -prefix.divisor || last > prefix.divisor) {
            return prefix;
        }
    }
    return {1, " "};
}

int TrailingZeros(int64_t value) {
    int zeros = 0;
    for (; value != 0 && value % 10 == 0; value /= 10) {
        ++zeros;
    }
    return zeros;
}

// For a positive divisor.
int64_t DivideUp(int64_t value, int64_t divisor) {
    return value / divisor + (value % divisor > 0 ? 1 : 0);
}
int64_t DivideDown(int64_t value, int64_t divisor) {
    return value / divisor - (value % divisor < 0 ? 1 : 0);
}

}  // namespace

int64_t GetStep(int pixels, int64_t span, int minPixelsPerLabel, GridSteps steps) {
    if (span < 0) {
        TmyDebugPrint("TmyScope GetStep, step is zero\r\n");
        return 0;
    }
    const int64_t raw = span / std::max(pixels / std::max(minPixelsPerLabel, 1), 1);
    int64_t power = 1;
    while (power <= SaturatedSum(raw, 1) / 10) {
        power *= 10;
    }
    int64_t factor = std::max<int64_t>(DivideUp(raw, power), 1);
    if (steps == GridSteps::OneTwoFive && factor > 2) {
        factor = factor <= 5 ? 5 : 10;
    }
    return Scale(power, factor, 1);
}

GridValues::GridValues(int64_t minimum, int64_t maximum, int64_t step) : step_(step) {
    if (step > 0) {
        firstMultiple_ = DivideUp(minimum, step);
        count_ = static_cast<int>(DivideDown(maximum, step) - firstMultiple_ + 1);
    }
}

int64_t GridValues::At(int index) const {
    return Scale(firstMultiple_ + index, step_, 1);
}

TmyString GridValues::Label(int64_t value, const TmyString& unit) const {
    const Prefix prefix = PrefixFor(First(), Last());
    const int decimals = step_ >= prefix.divisor ? 0 : TrailingZeros(prefix.divisor) - TrailingZeros(step_);
    const double number = static_cast<double>(value) / static_cast<double>(prefix.divisor);
    return TmyStrFromFloat(number, decimals, decimals) + prefix.text + unit;
}

ScopeAxes::ScopeAxes(HDC dc) : dc_(dc), labelHeight_(Measure("0").cy), tickLength_(labelHeight_ / 4) {}

SIZE ScopeAxes::Measure(const TmyString& text) const {
    SIZE size{};
    GetTextExtentPoint32A(dc_, text.CStr(), text.Length(), &size);
    return size;
}

int ScopeAxes::WiderOf(const TmyString& a, const TmyString& b) const {
    return std::max(Measure(a).cx, Measure(b).cx);
}

void ScopeAxes::Write(int x, int y, const TmyString& text) const {
    TextOutA(dc_, x, y, text.CStr(), text.Length());
}

void ScopeAxes::PlacePlot(ScopePlot& plot, SIZE size) const {
    plot.left = tickLength_ + WiderOf(TmyStrFromInt(plot.yMin), TmyStrFromInt(plot.yMax));
    plot.top = labelHeight_ / 2;
    plot.width = std::max<int>(size.cx - plot.left, ScopePlot::kMinSize);
    plot.height = std::max<int>(size.cy - plot.top - labelHeight_ - tickLength_, ScopePlot::kMinSize);
}

void ScopeAxes::Draw(const ScopePlot& plot, const TmyString& unit, COLORREF gridColor,
                     COLORREF textColor) const {
    const UniquePen dotted(CreatePen(PS_DOT, 1, gridColor));
    const SavedDC saved(dc_);
    UseColor(dc_, gridColor);
    SetTextColor(dc_, textColor);
    SetBkMode(dc_, TRANSPARENT);
    DrawXGrid(plot, unit, dotted.Get());
    DrawYGrid(plot, dotted.Get());
    DrawLine(dc_, plot.left, plot.top, plot.left, plot.Bottom());
    DrawLine(dc_, plot.left, plot.Bottom(), plot.left + plot.width, plot.Bottom());
}

// The step depends on the labels' width and the labels on the step, so a generous guess is narrowed down.
GridValues ScopeAxes::ChooseXGrid(const ScopePlot& plot, const TmyString& unit) const {
    int spacing =
        2 * (WiderOf(TmyStrFromInt(plot.xMin), TmyStrFromInt(plot.xMax)) + Measure("M" + unit + "  ").cx);
    for (;;) {
        const GridValues grid(plot.xMin, plot.xMax, GetStep(plot.width, plot.XSpan(), spacing));
        const int needed = 2 * WiderOf(grid.Label(grid.First(), unit), grid.Label(grid.Last(), unit));
        if (needed >= spacing) {
            return grid;
        }
        spacing = needed;
    }
}

void ScopeAxes::DrawXGrid(const ScopePlot& plot, const TmyString& unit, HPEN dotted) const {
    const GridValues grid = ChooseXGrid(plot, unit);
    for (int index = 0; index < grid.Count(); ++index) {
        const int x = plot.XToPixel(grid.At(index));
        DrawGridLine({x, plot.top}, {x, plot.Bottom()}, dotted);
        DrawLine(dc_, x, plot.Bottom(), x, plot.Bottom() + tickLength_);

        const TmyString label = grid.Label(grid.At(index), unit);
        const int width = Measure(label).cx;
        const int start = std::min(std::max(x - width / 2, plot.left), plot.left + plot.width - width);
        Write(start, plot.Bottom() + tickLength_, label);
    }
}

void ScopeAxes::DrawYGrid(const ScopePlot& plot, HPEN dotted) const {
    if (plot.YSpan() <= 0) {
        return;
    }
    const int64_t step = GetStep(plot.height, plot.YSpan(), labelHeight_ + 1);
    // The first value at or above the range may still fall on the top row.
    const GridValues grid(plot.yMin, plot.yMax + step - 1, step);
    for (int index = 0; index < grid.Count(); ++index) {
        const int y = plot.LevelToPixelF(static_cast<double>(grid.At(index)));
        if (y >= plot.top) {
            DrawGridLine({plot.left, y}, {plot.left + plot.width, y}, dotted);
            DrawLine(dc_, plot.left, y, plot.left - tickLength_, y);
            const TmyString label = TmyStrFromInt(grid.At(index));
            Write(plot.left - tickLength_ - Measure(label).cx, y - labelHeight_ / 2, label);
        }
    }
}

void ScopeAxes::DrawGridLine(POINT from, POINT to, HPEN dotted) const {
    const SelectedObject pen(dc_, dotted);
    DrawLine(dc_, from.x, from.y, to.x, to.y);
}
