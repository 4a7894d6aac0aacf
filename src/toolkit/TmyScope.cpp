/*
 * Draws a plot through two bitmaps: a background with grid and labels, and a picture made of that
 * background with the traces on top. Two flags tell which is stale, and WMPaint redraws only what
 * it must before it copies the picture out. Trace values become pixel segments when they are set,
 * using the plot as BackgroundChanged last placed it. Repaints are asked for after lock_ is
 * released.
 */
#include "toolkit/TmyScope.h"

#include <algorithm>
#include <mutex>

#include "foundation/TmyProfiler.h"
#include "toolkit/ScopeAxes.h"

TmyScope::TmyScope(TmyControl* parent, int x, int y, int width, int height, int traceCount)
    : TmyControl(parent, x, y, width, height), traces_(std::max(traceCount, 0)) {
    TmyRegisterType(this, TypeId::Scope, "Scope");
    // Within the constructor the virtual CreateBitmaps that this reaches is TmyScope's own, not
    // that of a derived class.
    FitBitmaps();
}

// ---- Settings

void TmyScope::SetXRange(int64_t minimum, int64_t maximum) {
    if (minimum == plot_.xMin && maximum == plot_.xMax) {
        return;
    }
    {
        const std::scoped_lock lock(lock_);
        plot_.xMin = minimum;
        plot_.xMax = maximum;
    }
    BackgroundChanged();
}

void TmyScope::SetYRange(int minimum, int maximum) {
    {
        const std::scoped_lock lock(lock_);
        plot_.yMin = minimum;
        plot_.yMax = maximum;
    }
    BackgroundChanged();
}

void TmyScope::SetUnit(const TmyString& unit) {
    unit_ = unit;
    BackgroundChanged();
}

void TmyScope::SetGridColor(COLORREF color) {
    gridColor_ = color;
    BackgroundChanged();
}

void TmyScope::SetLevelOffset(float offset) {
    // Existing segments are pixels already and stay as they are; the offset counts from the next
    // data on, so no repaint is asked for.
    const std::scoped_lock lock(lock_);
    plot_.levelOffset = offset;
}

void TmyScope::SetFont(HFONT font) {
    TmyControl::SetFont(font);
    BackgroundChanged();
}

// The palette reports every change here, also those made through the entries' own setters.
void TmyScope::SetColor(PaletteEntry entry, uint32_t value) {
    TmyControl::SetColor(entry, value);
    // The border decides how much room is left inside, so the bitmaps are made anew. That path
    // ends in BackgroundChanged too.
    if (entry == PaletteEntry::BorderWidth || entry == PaletteEntry::BorderStyle ||
        entry == PaletteEntry::All) {
        AlignChildren();
        FitBitmaps();
    } else {
        BackgroundChanged();
    }
}

ScopePlot TmyScope::GetPlot() const {
    const std::scoped_lock lock(lock_);
    return plot_;
}

// ---- Traces

bool TmyScope::SetTraceData(int trace, std::span<const int16_t> samples) {
    // Converted before ReplaceTrace takes the lock, to hold it for less time.
    const std::vector<float> levels(samples.begin(), samples.end());
    return ReplaceTrace(trace, levels.size(), [&](const ScopePlot& plot) { return plot.Curve(levels); });
}

bool TmyScope::SetTraceLevels(int trace, std::span<const float> levels) {
    return ReplaceTrace(trace, levels.size(), [&](const ScopePlot& plot) { return plot.Bars(levels); });
}

bool TmyScope::ReplaceTrace(int trace, size_t valueCount,
                            const std::function<Segments(const ScopePlot&)>& layOut) {
    // This needs no lock: the number of traces is fixed in the constructor, and only their
    // contents change.
    if (!HasTrace(trace) || valueCount == 1) {
        return false;
    }
    {
        const std::scoped_lock lock(lock_);
        // Under the lock, so that the range and the plot's size cannot change halfway through the
        // layout.
        traces_[trace].segments = valueCount == 0 ? Segments() : layOut(plot_);
    }
    TracesChanged();
    return true;
}

void TmyScope::SetTraceColor(int trace, COLORREF color) {
    if (!HasTrace(trace)) {
        return;
    }
    {
        const std::scoped_lock lock(lock_);
        traces_[trace].color = color;
    }
    TracesChanged();
}

TmyScopeTrace TmyScope::GetTrace(int trace) const {
    const std::scoped_lock lock(lock_);
    return HasTrace(trace) ? traces_[trace] : TmyScopeTrace{};
}

// An eye pattern replaces hundreds of traces between two paints, and only the first has to ask for one.
void TmyScope::TracesChanged() {
    std::unique_lock lock(lock_);
    // DrawTraces sets the flag again under the same lock. Data that comes before it is part of
    // that paint, and data that comes after it finds true and asks for another.
    const bool wasShown = std::exchange(tracesValid_, false);
    lock.unlock();
    if (wasShown) {
        Invalidate();
    }
}

void TmyScope::ControlMessage(uint32_t code, WPARAM /*parameter*/) {
    if (code == kRepaintMessage) {
        Invalidate();
    }
}

// ---- Layout

void TmyScope::Resized() {
    FitBitmaps();
    TmyControl::Resized();
}

void TmyScope::FitBitmaps() {
    const RECT client = GetClientRect();
    CreateBitmaps(WidthOf(client), HeightOf(client));
}

void TmyScope::CreateBitmaps(int width, int height) {
    {
        const std::scoped_lock lock(lock_);
        // FreeBitmaps takes lock_ a second time on this thread, so the lock has to be re-entrant.
        FreeBitmaps();
        // Without an area both pointers stay null, the plot is placed in 0 by 0, and WMPaint fills
        // with the field colour instead.
        if (width > 0 && height > 0) {
            background_ = std::make_unique<TmyBitmapDD>(width, height);
            picture_ = std::make_unique<TmyBitmapDD>(width, height);
        }
    }
    BackgroundChanged();
}

void TmyScope::FreeBitmaps() {
    const std::scoped_lock lock(lock_);
    background_.reset();
    picture_.reset();
}

// The drawing waits for the next paint, but the plot is placed now: data may arrive before then.
void TmyScope::BackgroundChanged() {
    const ScopePlot before = GetPlot();
    {
        const ScreenDC screen;
        // The axes are placed with the control's font selected, in a screen DC as there is no
        // paint under way.
        const SelectedObject font(screen, GetFont());
        const std::scoped_lock lock(lock_);
        ScopeAxes(screen).PlacePlot(plot_, picture_ ? SIZE{picture_->Width(), picture_->Height()} : SIZE{});
        backgroundValid_ = false;
    }
    Invalidate();
    // Called outside the lock, and only for a new size; a plot that merely moved does not count.
    if (plot_.width != before.width || plot_.height != before.height) {
        PlotResized();
    }
}

// ---- Painting

int TmyScope::WMPaint(HDC dc) {
    const TmyProfileScope profiled(__LINE__, kSourceName, "TmyScope::WMPaint");
    if (plot_.xMin >= plot_.xMax) {
        return 0;
    }
    RECT area = Area();
    DrawBorder(dc, area);
    const RECT client = GetClientRect();

    std::unique_lock lock(lock_);
    if (picture_ && picture_->Handle() && background_->Handle()) {
        // The order matters: DrawBackground clears tracesValid_, so a new background also gets its
        // traces in the same paint.
        if (!backgroundValid_) {
            DrawBackground();
        }
        if (!tracesValid_) {
            DrawTraces();
        }
        picture_->Draw(dc, client.left, client.top);
    } else {
        TmyFillRect(dc, client, GetFieldColor());
    }
    lock.unlock();
    return TmyControl::Paint(dc);
}

void TmyScope::DrawBackground() {
    const HDC dc = background_->GetDC();
    const SelectedObject font(dc, GetFont());
    TmyFillRect(dc, RectAt(0, 0, background_->Width(), background_->Height()), GetFieldColor());
    ScopeAxes(dc).Draw(plot_, unit_, IsEnabled() ? gridColor_ : GetDisabledTextColor(), CurrentLook().text);
    backgroundValid_ = true;
    tracesValid_ = false;
}

void TmyScope::DrawTraces() {
    const HDC dc = picture_->GetDC();
    // Copying the background wipes the old traces. A disabled scope stops after this and shows the
    // bare grid, already marked valid so that it isn't redrawn with each paint.
    background_->Draw(dc, 0, 0);
    tracesValid_ = true;
    if (!IsEnabled()) {
        return;
    }
    const SavedDC saved(dc);
    // One pixel more each way keeps lines on the far edges: a plot 100 wide has offsets 0 to 100.
    IntersectClip(dc, RectAt(plot_.left, plot_.top, plot_.width + 1, plot_.height + 1));
    std::vector<DWORD> pointsPerLine;
    // The first trace ends up on top.
    for (auto trace = traces_.rbegin(); trace != traces_.rend(); ++trace) {
        // Segments are stored as pairs of points, not as one connected line: six points give three
        // lines of 2.
        pointsPerLine.assign(trace->segments.size() / 2, 2);
        if (!pointsPerLine.empty()) {
            UseColor(dc, trace->color);
            PolyPolyline(dc, trace->segments.data(), pointsPerLine.data(), pointsPerLine.size());
        }
    }
}
