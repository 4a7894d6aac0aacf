#include <atomic>
#include <cmath>
#include <thread>

#include "toolkit/Guarded.h"
#include "toolkit/ScopeAxes.h"
#include "toolkit/TmyScopeZoomed.h"
#include "toolkit/WindowFixture.h"

namespace {

using testing::ElementsAre;

constexpr COLORREF kTrace = RGB(255, 255, 0);
constexpr COLORREF kGrid = RGB(0, 0x88, 0);

std::vector<std::string> Labels(int64_t minimum, int64_t maximum, int64_t step) {
    const GridValues grid(minimum, maximum, step);
    std::vector<std::string> labels;
    for (int index = 0; index < grid.Count(); ++index) {
        labels.emplace_back(grid.Label(grid.At(index), "Hz").CStr());
    }
    return labels;
}

TEST(ScopeAxesTest, StepsAreRound) {
    const std::pair<int64_t, int64_t> stepOfSpan[] = {
        {30'000'000, 20'000'000}, {200, 100}, {500, 500}, {1002, 1000}, {18, 10}, {1, 1}, {0, 1}, {-5, 0}};
    for (const auto& [span, step] : stepOfSpan) {
        EXPECT_EQ(GetStep(300, span, 120), step) << span;
    }
    EXPECT_EQ(GetStep(300, 500, 120, GridSteps::AnyDigit), 300);
    EXPECT_EQ(GetStep(0, INT64_MAX, 0), INT64_MAX);
}

TEST(ScopeAxesTest, LabelsShareAPrefixAndDecimals) {
    EXPECT_THAT(Labels(0, 30'000'000, 20'000'000), ElementsAre("0 MHz", "20 MHz"));
    EXPECT_THAT(Labels(750, 1450, 200), ElementsAre("0.8 kHz", "1.0 kHz", "1.2 kHz", "1.4 kHz"));
    EXPECT_THAT(Labels(0, 1000, 500), ElementsAre("0 Hz", "500 Hz", "1000 Hz"));
    EXPECT_THAT(Labels(-2500, -1, 1000), ElementsAre("-2 kHz", "-1 kHz"));
    EXPECT_THAT(Labels(1, 9, 10), ElementsAre());
}

class ScopeTest : public WindowFixture {
protected:
    template <class Scope>
    Scope* NewScope() {
        auto* scope = new Guarded<Scope>(Form(), 10, 10, 330, 220, 2);
        scope->SetYRange(-5, 5);
        return scope;
    }

    CrashOnBadAccess crashOnBadAccess_;
};

TEST_F(ScopeTest, ShowsATraceUntilItIsEmptiedOrTheScopeDisabled) {
    auto* scope = NewScope<TmyScope>();
    const ScopePlot plot = scope->GetPlot();
    EXPECT_EQ(PixelAt(scope, plot.left, plot.top + 1), kGrid);

    const std::vector<int16_t> flat{3, 3, 3};
    scope->SetTraceColor(1, RGB(255, 0, 0));
    EXPECT_TRUE(scope->SetTraceData(0, flat) && scope->SetTraceData(1, flat));
    const RECT row = RectAt(plot.left, plot.LevelToPixel(3), plot.width, 1);
    EXPECT_NEAR(row.top, plot.top + plot.height / 5, 1);
    EXPECT_EQ(CountPixels(scope, kTrace, row), plot.width - 1);

    EXPECT_FALSE(scope->SetTraceData(0, std::span(flat).first(1)));
    EXPECT_FALSE(scope->SetTraceData(2, flat));
    scope->Enable(false);
    EXPECT_EQ(CountPixels(scope, kTrace) + CountPixels(scope, kGrid), 0);
    scope->Enable(true);
    EXPECT_EQ(CountPixels(scope, kTrace), plot.width - 1);
    EXPECT_TRUE(scope->SetTraceData(0, {}));
    EXPECT_EQ(CountPixels(scope, RGB(255, 0, 0)), plot.width - 1);

    scope->SetTraceData(0, std::vector<int16_t>{-6, -400, -6});
    EXPECT_EQ(CountPixels(scope, kTrace), 0) << "the labels are not drawn over";
}

TEST_F(ScopeTest, DenseDataKeepsItsPeaksInOneLinePerColumn) {
    std::vector<int16_t> samples(20'000);
    samples[15'007] = 4;
    for (TmyScope* scope : {NewScope<TmyScope>(), static_cast<TmyScope*>(NewScope<TmyScopeZoomed>())}) {
        scope->SetTraceData(0, samples);
        const ScopePlot plot = scope->GetPlot();
        const Segments points = scope->GetTrace(0).segments;
        ASSERT_EQ(std::ssize(points), 2 * plot.width);
        EXPECT_EQ(points[1].y, points[0].y - 1);
        const POINT peak = std::ranges::min(points, {}, &POINT::y);
        EXPECT_EQ(peak.y, plot.LevelToPixel(4));
        EXPECT_NEAR(peak.x, plot.left + plot.width * 3 / 4, 1);
    }
}

TEST_F(ScopeTest, LevelsAreBars) {
    auto* scope = NewScope<TmyScopeZoomed>();
    scope->SetXRange(0, 30);
    scope->SetYRange(0, 100);
    scope->SetTraceLevels(0, std::vector{1.0f, 0.5f, 0.0f});
    const ScopePlot plot = scope->GetPlot();
    const auto heightAt = [&](int x) { return CountPixels(scope, kTrace, RectAt(x, 0, 1, 220)); };
    EXPECT_EQ(heightAt(plot.left), plot.height);
    EXPECT_EQ(heightAt(plot.XToPixel(15)), plot.height / 2 + 1);
    EXPECT_EQ(heightAt(plot.left + plot.width - 1), 1);
    EXPECT_EQ(scope->GetPlot().xMax, 30);

    std::vector<float> many(5000, -1.0f);
    many.back() = 0.5f;
    scope->SetTraceLevels(0, many);
    EXPECT_EQ(CountPixels(scope, kTrace), plot.width + plot.height / 2);
}

TEST_F(ScopeTest, ZoomKeepsTheMiddleAndScrollsByMouseAndKeys) {
    auto* scope = NewScope<TmyScopeZoomed>();
    scope->SetView(0, 1000, 0, 0);
    scope->SetYRange(-80, 0);
    scope->OnViewChanged = [](TmyScopeZoomed* sender) { sender->PaintGraph(0, std::vector{-80.0f, 0.0f}); };
    scope->SetXZoom(4);
    scope->SetYZoom(2);
    ScopePlot plot = scope->GetPlot();
    EXPECT_NEAR(plot.xMin, 375, 3);
    EXPECT_NEAR(plot.xMax, 625, 3);
    EXPECT_NEAR(plot.yMin, -60, 1);
    EXPECT_NEAR(plot.yMax, -20, 1);
    EXPECT_GT(CountPixels(scope, kTrace, RectAt(plot.XToPixel(500) - 3, plot.LevelToPixel(-40) - 3, 7, 7)),
              0);

    const int64_t before = scope->GetXScroll();
    ClickMouse(scope->HorizontalBar()->SecondArrow());
    PumpMessages();
    EXPECT_EQ(scope->GetXScroll(), before + 1);
    PressKey(VK_END);
    scope->SetYScroll(0);
    plot = scope->GetPlot();
    EXPECT_THAT((std::array<int64_t, 4>{plot.xMin, plot.xMax, plot.yMin, plot.yMax}),
                ElementsAre(750, 1000, -40, 0));

    scope->SetXZoom(0);
    EXPECT_FALSE(scope->HorizontalBar()->IsVisible());
    EXPECT_EQ(scope->GetPlot().xMin, 0);
}

TEST_F(ScopeTest, ViewPlacesDataThatIsWiderThanTheAxis) {
    auto* scope = NewScope<TmyScopeZoomed>();
    scope->SetView(100, 200, 200, 400);
    for (const int count : {401, 40'001}) {
        std::vector<float> samples(count);
        samples[count * 3 / 8] = 4;  // at 150
        scope->PaintGraph(0, samples);
        EXPECT_NEAR(std::ranges::min(scope->GetTrace(0).segments, {}, &POINT::y).x,
                    scope->GetPlot().XToPixel(150), 1);
    }
}

TEST_F(ScopeTest, SamplesThatAreNotFiniteLeaveAGap) {
    auto* scope = NewScope<TmyScopeZoomed>();
    scope->PaintGraph(0, std::vector{0.0f, 0.0f, NAN, 0.0f, INFINITY, 3e38f, -3e38f});
    EXPECT_EQ(scope->GetTrace(0).segments.size(), 4u);
    EXPECT_GT(CountPixels(scope, kTrace), 0);
    scope->PaintGraph(0, std::vector<float>(5000, NAN));
    EXPECT_EQ(CountPixels(scope, kTrace), 0);
}

TEST_F(ScopeTest, PaintsAgainAfterEmptyAndExtremeRangesAndSizes) {
    auto* scope = NewScope<TmyScopeZoomed>();
    const std::function<void()> changes[] = {
        [&] { scope->SetYRange(3, 3); },
        [&] { scope->SetYRange(3, -3); },
        [&] { scope->SetYRange(INT_MIN, INT_MAX); },
        [&] { scope->SetView(7, 7, 0, 0); },
        [&] { scope->SetView(0, 10, 5, 0); },
        [&] { scope->SetView(INT64_MIN, INT64_MAX, 0, 0); },
        [&] { scope->SetView(INT64_MAX - 1, INT64_MAX, 1, INT64_MAX); },
        [&] { scope->SetXZoom(INT_MAX); },
        [&] { scope->Resize(0, 0); },
        [&] { scope->SetXZoom(-1); },
        [&] { scope->Resize(5, 5); },
    };
    for (const auto& change : changes) {
        change();
        for (const int count : {2, 5000}) {
            scope->SetTraceData(0, std::vector<int16_t>(count, 1));
            scope->SetTraceLevels(1, std::vector<float>(count, NAN));
            scope->PaintGraph(1, std::vector<float>(count, 1e30f));
            scope->Update();
        }
    }
    scope->SetView(0, 4, 0, 0);
    scope->Resize(300, 200);
    scope->PaintGraph(0, std::vector{0.0f, 0.0f});
    EXPECT_EQ(CountPixels(scope, kTrace), scope->GetPlot().width - 1);
}

TEST_F(ScopeTest, TakesDataFromAnotherThreadWhileItPaints) {
    auto* scope = NewScope<TmyScopeZoomed>();
    Form()->SetDoubleBuffered(true);
    std::atomic<bool> done = false;
    std::thread feeder([&] {
        for (int count = 2; count < 3000; count += 7) {
            scope->PaintGraph(0, std::vector<float>(count, 1.0f));
        }
        scope->PaintGraph(0, std::vector{-4.0f, 4.0f});
        done = true;
    });
    while (!done) {
        scope->SetUnit("s");
        scope->Update();
    }
    feeder.join();
    const ScopePlot plot = scope->GetPlot();
    EXPECT_GT(CountPixels(scope, kTrace, RectAt(plot.left, plot.LevelToPixel(-4) - 3, 7, 7)), 0);
}

}  // namespace
