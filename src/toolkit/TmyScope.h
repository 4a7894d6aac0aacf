// A windowless plot: a dotted grid with labelled axes, and traces of line segments.
//
// Trace data may be set from any thread. It is turned into pixels at once, so the owner sets it anew after
// changing a range or the size.
#pragma once

#include <span>

#include "foundation/TmyCriticalSection.h"
#include "toolkit/ScopePlot.h"
#include "toolkit/TmyBitmap.h"
#include "toolkit/TmyControl.h"

struct TmyScopeTrace {
    COLORREF color = RGB(255, 255, 0);
    Segments segments;
};

class TmyScope : public TmyControl {
public:
    // A code for PostControlMessage.
    static constexpr uint32_t kRepaintMessage = 0;

    TmyScope(TmyControl* parent, int x, int y, int width, int height, int traceCount);

    // While the x range is empty nothing is painted.
    virtual void SetXRange(int64_t minimum, int64_t maximum);
    virtual void SetYRange(int minimum, int maximum);
    virtual int64_t GetXMin() const { return plot_.xMin; }
    virtual int64_t GetXMax() const { return plot_.xMax; }
    virtual int GetYMin() const { return plot_.yMin; }
    virtual int GetYMax() const { return plot_.yMax; }
    // Of the x axis.
    void SetUnit(const TmyString& unit);
    void SetGridColor(COLORREF color);
    // Added to every sample.
    void SetLevelOffset(float offset);

    // No values empty the trace. A single value, or a trace that does not exist, is refused with false.
    // Samples are spread over the x range; a level is a bar of 0 to 1 times the plot's height.
    virtual bool SetTraceData(int trace, std::span<const int16_t> samples);
    virtual bool SetTraceLevels(int trace, std::span<const float> levels);
    void SetTraceColor(int trace, COLORREF color);
    int GetTraceCount() const { return static_cast<int>(traces_.size()); }
    // A copy. Empty for a trace that does not exist.
    TmyScopeTrace GetTrace(int trace) const;

    // A copy of what is in view, which converts to and from pixels. They count from inside the border.
    ScopePlot GetPlot() const;

    void SetFont(HFONT font) override;
    void SetColor(PaletteEntry entry, uint32_t value) override;

protected:
    // The profiler's report and the lock's go by this name.
    static constexpr char kSourceName[] = "myScope";

    int Paint(HDC dc) override { return WMPaint(dc); }
    void Resized() override;
    void EnabledChanged() override { BackgroundChanged(); }
    void ControlMessage(uint32_t code, WPARAM parameter) override;

    virtual void CreateBitmaps(int width, int height);
    virtual void FreeBitmaps();
    virtual void DrawBackground();
    // The plot's rectangle has another size.
    virtual void PlotResized() {}

    void FitBitmaps();
    // `layOut` runs under the lock.
    bool ReplaceTrace(int trace, size_t valueCount, const std::function<Segments(const ScopePlot&)>& layOut);

    // Guards the plot, the traces and the bitmaps. Painting may take it while holding the invalidate lock, so
    // nothing is invalidated under it.
    mutable TmyCriticalSection lock_{kSourceName};

private:
    int WMPaint(HDC dc);
    void BackgroundChanged();
    void TracesChanged();
    void DrawTraces();
    bool HasTrace(int trace) const { return trace >= 0 && trace < GetTraceCount(); }

    ScopePlot plot_;
    std::vector<TmyScopeTrace> traces_;
    TmyString unit_ = "Hz";
    COLORREF gridColor_ = RGB(0, 0x88, 0);

    std::unique_ptr<TmyBitmapDD> background_;  // grid, axes and labels
    std::unique_ptr<TmyBitmapDD> picture_;     // the background with the traces on it
    bool backgroundValid_ = false;
    bool tracesValid_ = false;
};
