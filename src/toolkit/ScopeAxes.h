// A plot's grid, axes and labels: the choice of round steps, the labels' texts, and the drawing.
#pragma once

#include "foundation/TmyString.h"
#include "toolkit/ScopePlot.h"

enum class GridSteps { OneTwoFive, AnyDigit };

// A round step that keeps labels `minPixelsPerLabel` apart. 0 for a negative span.
int64_t GetStep(int pixels, int64_t span, int minPixelsPerLabel, GridSteps steps = GridSteps::OneTwoFive);

// The multiples of a step that lie in a range.
class GridValues {
public:
    GridValues(int64_t minimum, int64_t maximum, int64_t step);

    int Count() const { return count_; }
    int64_t At(int index) const;
    int64_t First() const { return At(0); }
    int64_t Last() const { return At(count_ - 1); }
    // With the k, M or G that suits all of the values, and the decimals that tell them apart.
    TmyString Label(int64_t value, const TmyString& unit) const;

private:
    int64_t step_;
    int64_t firstMultiple_ = 0;
    int count_ = 0;
};

// Works with the font that is selected into the DC.
class ScopeAxes {
public:
    explicit ScopeAxes(HDC dc);

    // Gives the plot what the labels leave of `size`.
    void PlacePlot(ScopePlot& plot, SIZE size) const;
    void Draw(const ScopePlot& plot, const TmyString& unit, COLORREF gridColor, COLORREF textColor) const;

private:
    SIZE Measure(const TmyString& text) const;
    int WiderOf(const TmyString& a, const TmyString& b) const;
    void Write(int x, int y, const TmyString& text) const;
    GridValues ChooseXGrid(const ScopePlot& plot, const TmyString& unit) const;
    void DrawXGrid(const ScopePlot& plot, const TmyString& unit, HPEN dotted) const;
    void DrawYGrid(const ScopePlot& plot, HPEN dotted) const;
    void DrawGridLine(POINT from, POINT to, HPEN dotted) const;

    HDC dc_;
    int labelHeight_;
    int tickLength_;
};
