// The Analyzer page: an eye pattern for each time slot, and the history of the sync quality.
#pragma once

#include <array>

#include "api/ISgDecoder.h"
#include "forms/FHiddenForm.h"
#include "forms/FormLook.h"

class TmyScopeZoomed;

class FEyeView : public FHiddenForm {
public:
    void CreateControls(TmyControl* parent);
    void ShowPage(bool show) { page_->Show(show); }

    void ShowEyePattern(const DiagBuffer& diagnostics);
    // 0 to 1.
    void AddQuality(float quality);

protected:
    void Timer(TimerId id) override;

private:
    static constexpr size_t kBarCount = 31;

    struct EyePlot {
        TmyScopeZoomed* scope = nullptr;
        size_t tracesShown = 0;
    };

    Tmy_Label* AddHeading(const char* text, int centerX, int y);
    TmyScopeZoomed* AddPlot(const RECT& bounds, int traceCount);
    void CreateEyePlots();
    void CreateQualityPlot(int top);

    void OnIntervalChange(int index);
    void ResetHistory() { history_.fill(0); }
    void OnQualityTick();

    Tmy_Panel* page_ = nullptr;
    std::array<EyePlot, 2> eyes_;
    TmyScopeZoomed* qualityPlot_ = nullptr;

    // What has come in during this interval.
    float pendingSum_ = 0;
    int pendingCount_ = 0;
    // The means of the past intervals, newest first.
    std::array<float, kBarCount> history_{};
};
