// A plot that can be magnified along either axis and then scrolled. Its traces lie on a canvas of the plot's
// size times the zoom.
#pragma once

#include "toolkit/TmyScope.h"
#include "toolkit/Tmy_ScrollBar.h"

class TmyScopeZoomed : public TmyScope {
public:
    TmyScopeZoomed(TmyControl* parent, int x, int y, int width, int height, int traceCount);

    // The x axis runs from `first` to `last`, and a trace's data covers `span` around `centre`. With both 0
    // it covers the axis.
    virtual void SetView(int64_t first, int64_t last, int64_t centre, int64_t span);
    // These mean the full ranges, of which a zoomed plot shows a part.
    void SetYRange(int minimum, int maximum) override;
    int64_t GetXMin() const override { return view_.first; }
    int64_t GetXMax() const override { return view_.last; }
    int GetYMin() const override { return fullYMin_; }
    int GetYMax() const override { return fullYMax_; }

    // At least 1. What is in the middle stays there.
    virtual void SetXZoom(int zoom);
    virtual void SetYZoom(int zoom);
    virtual int GetXZoom() const { return zoom_.x; }
    virtual int GetYZoom() const { return zoom_.y; }
    // In pixels of the canvas, from its left and its top.
    virtual void SetXScroll(int64_t position) { horizontalBar_->SetPosition(position); }
    virtual void SetYScroll(int64_t position) { verticalBar_->SetPosition(position); }
    virtual int64_t GetXScroll() const { return scrollX_; }
    virtual int64_t GetYScroll() const { return scrollY_; }
    Tmy_ScrollBar* HorizontalBar() const { return horizontalBar_; }
    Tmy_ScrollBar* VerticalBar() const { return verticalBar_; }

    bool SetTraceData(int trace, std::span<const int16_t> samples) override;
    // As SetTraceData. Samples that are not finite leave a gap.
    virtual bool PaintGraph(int trace, std::span<const float> samples);

    // The time to set the trace data anew.
    TmyEvent<void(TmyScopeZoomed* sender)> OnViewChanged;

protected:
    void Resized() override;
    void CreateBitmaps(int width, int height) override;
    void PlotResized() override;

    virtual void OnScroll(Tmy_ScrollBar* bar);

private:
    struct View {
        int64_t first = 0;
        int64_t last = 0;
        int64_t centre = 0;
        int64_t span = 0;

        bool operator==(const View&) const = default;
        // The axis's length, and 1 where it has none.
        int64_t Extent() const;
        // Of the data that does not fit on the axis, the share that lies before its start.
        double Ratio() const;
    };

    void SetZoom(POINT zoom, Tmy_ScrollBar* bar);
    void ShowXRange();
    void ShowYRange();

    Segments ZoomedPolyline(const ScopePlot& plot, std::span<const float> samples) const;
    Segments ZoomedExtremes(const ScopePlot& plot, std::span<const float> samples, const View& view) const;

    Tmy_ScrollBar* const verticalBar_;
    Tmy_ScrollBar* const horizontalBar_;
    bool isRangingBars_ = false;

    // Changed under the lock, as trace data is laid out by them on any thread.
    View view_;
    int fullYMin_ = 0;
    int fullYMax_ = 0;
    POINT zoom_{1, 1};
    int64_t scrollX_ = 0;
    int64_t scrollY_ = 0;
};
