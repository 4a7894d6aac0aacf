/*
 * Ties a caller's x view and level range to two scroll bars that count canvas pixels. A new view,
 * a new zoom, a resize or a moved bar leads to OnScroll, which stores the position, hands TmyScope
 * the part of the range now showing and raises OnViewChanged. SetTraceData and PaintGraph lay
 * samples out by the same fields, as a joined line or, where samples crowd the pixel columns, as
 * extremes. PlotResized ranges the bars first, since their maximum is the divisor.
 */
#include "toolkit/TmyScopeZoomed.h"

#include <algorithm>
#include <mutex>

#include "foundation/TmyProfiler.h"
#include "toolkit/Scaling.h"

namespace {

constexpr int64_t kInitialXMax = 30'000'000;
constexpr int kInitialYMin = -140;

Tmy_ScrollBar* NewHiddenBar(TmyControl* scope, ScrollAxis axis, Align align) {
    constexpr int kSize = Tmy_ScrollBar::kUsualThickness;
    auto* bar = new Tmy_ScrollBar(scope, axis, 0, 0, kSize, kSize, align);
    bar->Show(false);
    return bar;
}

// Rescales the middle of the view from the old canvas to the new. With a plot of 200 going from
// zoom 1 to 2, the middle moves from 100 to 200 and the position becomes 100. The old values must
// be read before SetAll replaces them.
void RangeAroundMiddle(Tmy_ScrollBar& bar, int plotSize, int zoom) {
    const int64_t canvasSize = int64_t{plotSize} * zoom;
    const int64_t middle = Scale(bar.GetPosition() + bar.GetPage() / 2, canvasSize, bar.GetMaximum());
    bar.SetAll(0, canvasSize, plotSize, middle - plotSize / 2);
}

}  // namespace

int64_t TmyScopeZoomed::View::Extent() const {
    return first == last ? 1 : SaturatedDifference(last, first);
}

// The data runs from centre - span / 2 to centre + span / 2, and `before` and `after` are what
// sticks out at either end. On an axis of 0 to 100, centre 40 and span 140 reach from -30 to 110,
// which gives 30 / (30 + 10) = 0.75.
double TmyScopeZoomed::View::Ratio() const {
    const int64_t before = SaturatedSum(span / 2, SaturatedDifference(first, centre));
    const int64_t after = SaturatedSum(span / 2, SaturatedDifference(centre, last));
    const int64_t both = SaturatedSum(before, after);
    return after == 0 || both == 0 ? 0.5 : static_cast<double>(before) / static_cast<double>(both);
}

TmyScopeZoomed::TmyScopeZoomed(TmyControl* parent, int x, int y, int width, int height, int traceCount)
    : TmyScope(parent, x, y, width, height, traceCount),
      verticalBar_(NewHiddenBar(this, ScrollAxis::Vertical, Align::Right)),
      horizontalBar_(NewHiddenBar(this, ScrollAxis::Horizontal, Align::Bottom)) {
    TmyRegisterType(this, TypeId::ScopeZoomed, "ScopeZoomed");
    verticalBar_->OnChange.Bind(this, &TmyScopeZoomed::OnScroll);
    horizontalBar_->OnChange.Bind(this, &TmyScopeZoomed::OnScroll);
    // Has to come first, as the two calls below convert pixels by the bars' maxima.
    TmyScopeZoomed::PlotResized();
    TmyScopeZoomed::SetYRange(kInitialYMin, 0);
    TmyScopeZoomed::SetView(0, kInitialXMax, 0, 0);
}

// ---- What is in view

void TmyScopeZoomed::SetView(int64_t first, int64_t last, int64_t centre, int64_t span) {
    View view{first, last, centre, span};
    // Filled in before the comparison, so that repeating a call with 0 and 0 counts as no change.
    if (centre == 0 && span == 0) {
        view.span = SaturatedDifference(last, first);
        view.centre = first + view.span / 2;
    }
    if (view == view_) {
        return;
    }
    {
        const std::scoped_lock lock(lock_);
        view_ = view;
    }
    Invalidate();
    OnScroll(horizontalBar_);
}

void TmyScopeZoomed::SetYRange(int minimum, int maximum) {
    if (minimum == fullYMin_ && maximum == fullYMax_) {
        return;
    }
    {
        const std::scoped_lock lock(lock_);
        fullYMin_ = minimum;
        fullYMax_ = maximum;
    }
    ShowYRange();
    // A new range shows its lowest levels.
    verticalBar_->SetPosition(verticalBar_->GetMaximum());
}

void TmyScopeZoomed::SetXZoom(int zoom) {
    if (std::max(zoom, 1) != zoom_.x) {
        SetZoom({std::max(zoom, 1), zoom_.y}, horizontalBar_);
    }
}

void TmyScopeZoomed::SetYZoom(int zoom) {
    SetZoom({zoom_.x, std::max(zoom, 1)}, verticalBar_);
}

// zoom_ is set first because CreateBitmaps and PlotResized read it. PlotResized is needed even
// where the plot keeps its size: from zoom 2 to 3 the bar stays shown, yet the canvas grows by
// half.
void TmyScopeZoomed::SetZoom(POINT zoom, Tmy_ScrollBar* bar) {
    {
        const std::scoped_lock lock(lock_);
        zoom_ = zoom;
    }
    horizontalBar_->Show(zoom.x != 1);
    verticalBar_->Show(zoom.y != 1);
    FitBitmaps();
    PlotResized();
    OnScroll(bar);
}

void TmyScopeZoomed::OnScroll(Tmy_ScrollBar* bar) {
    {
        const std::scoped_lock lock(lock_);
        (bar == horizontalBar_ ? scrollX_ : scrollY_) = bar->GetPosition();
    }
    // While PlotResized ranges the bars the position is kept but nobody is told, or a handler
    // could run with one bar still on its old range.
    if (isRangingBars_) {
        return;
    }
    if (bar == horizontalBar_) {
        ShowXRange();
    } else {
        ShowYRange();
    }
    OnViewChanged(this);
}

void TmyScopeZoomed::ShowXRange() {
    const auto xAt = [this](int64_t pixel) {
        const int64_t length = SaturatedDifference(view_.last, view_.first);
        return SaturatedSum(view_.first, Scale(length, pixel, horizontalBar_->GetMaximum()));
    };
    SetXRange(xAt(scrollX_), xAt(scrollX_ + horizontalBar_->GetPage()));
}

// Pixels count down and levels count up, so the lower bound comes from the view's bottom edge. For
// -140 to 0 on a canvas of 400, position 200 and page 200 show -140 to -70. The call names
// TmyScope because the override would replace the full range.
void TmyScopeZoomed::ShowYRange() {
    const auto levelAt = [this](int64_t pixel) {
        const int64_t canvasHeight = verticalBar_->GetMaximum();
        return static_cast<int>(fullYMin_ +
                                Scale(int64_t{fullYMax_} - fullYMin_, canvasHeight - pixel, canvasHeight));
    };
    TmyScope::SetYRange(levelAt(scrollY_ + verticalBar_->GetPage()), levelAt(scrollY_));
}

// ---- Layout

void TmyScopeZoomed::Resized() {
    const ControlRef self(this);
    TmyScope::Resized();
    if (self) {
        OnScroll(horizontalBar_);
    }
}

void TmyScopeZoomed::CreateBitmaps(int width, int height) {
    TmyScope::CreateBitmaps(width - (zoom_.y != 1 ? verticalBar_->GetWidth() : 0),
                            height - (zoom_.x != 1 ? horizontalBar_->GetHeight() : 0));
}

// What is in view stays the same to within a pixel, so nobody is told.
void TmyScopeZoomed::PlotResized() {
    const ScopePlot plot = GetPlot();
    isRangingBars_ = true;
    RangeAroundMiddle(*horizontalBar_, plot.width, zoom_.x);
    RangeAroundMiddle(*verticalBar_, plot.height, zoom_.y);
    isRangingBars_ = false;
}

// ---- Traces

bool TmyScopeZoomed::SetTraceData(int trace, std::span<const int16_t> samples) {
    const std::vector<float> levels(samples.begin(), samples.end());
    return ReplaceTrace(trace, levels.size(), [&](const ScopePlot& plot) {
        constexpr View kWholeAxis{.last = 1, .span = 1};
        const bool dense = std::ssize(levels) / zoom_.x >= ScopePlot::kDenseSamplesPerColumn * plot.width;
        return dense ? ZoomedExtremes(plot, levels, kWholeAxis) : ZoomedPolyline(plot, levels);
    });
}

bool TmyScopeZoomed::PaintGraph(int trace, std::span<const float> samples) {
    const TmyProfileScope profiled(__LINE__, kSourceName, "TmyScopeZoomed::PaintGraph");
    return ReplaceTrace(trace, samples.size(), [&](const ScopePlot& plot) {
        // How many axis lengths the data covers, and at least 1 so that shorter data causes no
        // division by 0.
        const int64_t axesCovered = std::max<int64_t>(Scale(view_.span, 1, view_.Extent()), 1);
        const bool dense =
            std::ssize(samples) / zoom_.x / axesCovered >= ScopePlot::kDenseSamplesPerColumn * plot.width;
        return dense ? ZoomedExtremes(plot, samples, view_) : ZoomedPolyline(plot, samples);
    });
}

Segments TmyScopeZoomed::ZoomedPolyline(const ScopePlot& plot, std::span<const float> samples) const {
    const auto dataWidth = static_cast<double>(Scale(view_.span, plot.width, view_.Extent()));
    // Where the first sample falls. With plot.left 0, width 200, zoom 2, scroll 100 and centred
    // data twice as long as the axis, that is -100 - 200 * 2 * 0.5 = -300.
    const double start =
        static_cast<double>(plot.left - scrollX_) - (dataWidth - plot.width) * zoom_.x * view_.Ratio();
    const double length = zoom_.x * dataWidth - 1;
    const auto lastIndex = static_cast<double>(samples.size() - 1);

    const double canvasHeight = static_cast<double>(plot.height) * zoom_.y;
    const double bottom = canvasHeight + static_cast<double>(plot.top - scrollY_);
    const double levels = static_cast<double>(fullYMax_) - fullYMin_;
    return JoinSamples(samples, [&](size_t index) {
        const double level = double{samples[index]} + plot.levelOffset - fullYMin_;
        return POINT{ToPixel(start + static_cast<double>(index) * length / lastIndex),
                     ToPixel(bottom - (levels > 0 ? level * canvasHeight / levels : 0))};
    });
}

Segments TmyScopeZoomed::ZoomedExtremes(const ScopePlot& plot, std::span<const float> samples,
                                        const View& view) const {
    const int64_t count = std::ssize(samples);
    const int64_t dataWidth = Scale(Scale(plot.width, view.span, view.Extent()), zoom_.x, 1);
    // Also keeps a span of 0 away from the division by view.span below.
    if (dataWidth <= 0) {
        return {};
    }
    const int64_t onAxis = Scale(count, view.Extent(), view.span);
    const double beforeAxis = static_cast<double>(count - onAxis) * view.Ratio();
    // Clamped because converting a double beyond the range of int64_t is undefined. Of 1000
    // samples centred over twice the axis, 500 lie on it and 250 are skipped.
    const auto skipped = static_cast<int64_t>(std::clamp(beforeAxis, -0x1p62, 0x1p62));
    return plot.Extremes(samples, [&](int column) {
        return SaturatedSum(Scale(column + scrollX_, count, dataWidth), skipped);
    });
}
