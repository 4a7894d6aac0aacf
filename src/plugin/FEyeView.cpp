/*
 * Draws two eye plots and a bar history of the quality. Eye patterns are painted as soon as they
 * are handed in, whereas AddQuality only collects values, and a timer turns those of each interval
 * into one mean at the front of the history. Choosing another interval rescales the time axis and
 * starts the history anew. CreateControls has to run before the other methods, since it makes the
 * page, the plots and the timer.
 */
#include "plugin/FEyeView.h"

#include <algorithm>

#include "plugin/EyePattern.h"
#include "toolkit/TmyScopeZoomed.h"
#include "toolkit/Tmy_ComboBox.h"

namespace {

constexpr int kPageWidth = 605;
constexpr int kPageHeight = 465;
constexpr COLORREF kGridColor = 0xA86E6E;
constexpr int kEyeTraceCount = 360;

constexpr TimerId kQualityTimer = 5;
// Limits what one interval adds up. Values beyond it are dropped until the next tick, so the mean
// is then that of the first 1000.
constexpr int kMostPendingValues = 1000;

struct Interval {
    const char* name;
    int seconds;
    const char* unit;
};
constexpr Interval kIntervals[] = {{"1s", 1, "s "}, {"5s", 5, "s"}, {"10s", 10, "s"}};

}  // namespace

void FEyeView::CreateControls(TmyControl* parent) {
    page_ = AddPlainPanel(parent, RectAt(5, 35, kPageWidth, kPageHeight));
    CreateEyePlots();
    // The eye plots must exist by now, because the quality plot is placed below the first of them.
    CreateQualityPlot(eyes_[0].scope->Bounds().bottom + 20);
    // Matches the combo box's initial item and starts the timer, so it needs the finished quality
    // plot.
    OnIntervalChange(0);
}

Tmy_Label* FEyeView::AddHeading(const char* text, int centerX, int y) {
    Tmy_Label* label = AddLabel(page_, text, 0, y);
    // The label was made at x 0 only to learn its width; now its middle is put at centerX.
    label->Move(centerX - label->GetWidth() / 2, y);
    return label;
}

TmyScopeZoomed* FEyeView::AddPlot(const RECT& bounds, int traceCount) {
    auto* plot =
        new TmyScopeZoomed(page_, bounds.left, bounds.top, WidthOf(bounds), HeightOf(bounds), traceCount);
    plot->Palette().Assign(StyleLabels);
    plot->SetFieldColor(kMidnightBlue);
    plot->SetGridColor(kGridColor);
    return plot;
}

void FEyeView::CreateEyePlots() {
    const int slotsY = AddHeading("Eye pattern", kPageWidth / 2, 5)->GetHeight() + 10;
    AddHeading("FDMA / TDMA 1", kPageWidth / 4, slotsY);
    const int top = AddHeading("TDMA 2", 3 * kPageWidth / 4, slotsY)->Bounds().bottom + 15;
    // The plots end 10 above six tenths of the page: 465 * 6 / 10 = 279, so their lower edge is at
    // 269 whatever the headings' height.
    const int height = kPageHeight * 6 / 10 - top - 10;
    eyes_[0].scope = AddPlot(RectAt(9, top, 286, height), kEyeTraceCount);
    eyes_[1].scope = AddPlot(RectAt(305, top, (kPageWidth - 15) / 2, height), kEyeTraceCount);
    for (const EyePlot& eye : eyes_) {
        eye.scope->SetUnit("");
        eye.scope->SetYRange(-5, 5);
        eye.scope->SetView(0, 4, 0, 0);
    }
}

void FEyeView::CreateQualityPlot(int top) {
    AddHeading("Quality", kPageWidth / 2, top);

    auto* box = new Tmy_ComboBox(page_, kPageWidth - 50, top - 3, 30, 20);
    StyleComboBox(box);
    box->SetTextAlign(Placement::MiddleLeft);
    for (const Interval& interval : kIntervals) {
        box->AddItem(interval.name);
    }
    box->SetItemIndex(0);
    box->OnChange = [this](Tmy_ComboBox* sender) { OnIntervalChange(sender->GetItemIndex()); };
    AddLabel(page_, "Time", box->GetLeft() - 28, top);

    qualityPlot_ = AddPlot(RectAt(1, box->Bounds().bottom + 5, 599, kPageHeight * 35 / 100 - 20), 1);
    qualityPlot_->SetYRange(0, 100);
}

void FEyeView::ShowEyePattern(const DiagBuffer& diagnostics) {
    const EyePattern pattern(diagnostics);
    for (size_t slot = 0; slot < eyes_.size(); ++slot) {
        EyePlot& eye = eyes_[slot];
        const size_t count = pattern.TraceCount(slot);
        // Runs to the larger of the new and the previous count. With 200 traces after 360, the
        // traces 200 to 359 get empty spans, so that nothing of the old pattern stays.
        for (size_t trace = 0; trace < std::max(count, eye.tracesShown); ++trace) {
            eye.scope->PaintGraph(static_cast<int>(trace),
                                  trace < count ? pattern.Trace(slot, trace) : std::span<const float>());
        }
        eye.tracesShown = count;
    }
}

void FEyeView::AddQuality(float quality) {
    if (pendingCount_ < kMostPendingValues) {
        // Clamping keeps a stray value outside 0 to 1 from distorting the whole interval's mean.
        pendingSum_ += std::clamp(quality, 0.0f, 1.0f);
        ++pendingCount_;
    }
}

void FEyeView::OnIntervalChange(int index) {
    // Rejects an index outside the table, such as the negative one of a box with no selection.
    if (index < 0 || index >= std::ssize(kIntervals)) {
        return;
    }
    const Interval& interval = kIntervals[index];
    qualityPlot_->SetUnit(interval.unit);
    // 31 bars have 30 intervals between them, so the 5 second choice spans 150 seconds.
    qualityPlot_->SetView(0, (kBarCount - 1) * interval.seconds, 0, 0);
    // The old means belong to another time scale. Values still pending survive the reset, and the
    // tick that follows makes them the first bar.
    ResetHistory();
    OnQualityTick();
    StartTimer(kQualityTimer, interval.seconds * 1000);
}

void FEyeView::Timer(TimerId id) {
    if (id == kQualityTimer) {
        OnQualityTick();
    }
}

void FEyeView::OnQualityTick() {
    // Moves each mean one place back and drops the oldest, which frees the front for the new one.
    std::shift_right(history_.begin(), history_.end(), 1);
    // An interval without values counts as 0, which also avoids a division by zero.
    history_.front() = pendingCount_ > 0 ? pendingSum_ / static_cast<float>(pendingCount_) : 0;
    pendingSum_ = 0;
    pendingCount_ = 0;
    qualityPlot_->SetTraceLevels(0, history_);
}
