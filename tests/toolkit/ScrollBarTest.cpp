#include "toolkit/Guarded.h"
#include "toolkit/Tmy_ScrollBar.h"
#include "toolkit/WindowFixture.h"

namespace {

// Without a border its arrows take 20 pixels each and leave a track of 200.
class ScrollBarTest : public WindowFixture {
protected:
    Tmy_ScrollBar* NewBar(ScrollAxis axis) {
        const bool vertical = axis == ScrollAxis::Vertical;
        auto* bar =
            new Guarded<Tmy_ScrollBar>(Form(), axis, 30, 30, vertical ? 20 : 240, vertical ? 240 : 20);
        bar->SetBorderStyle(BorderStyle::None);
        bar->SetAll(0, 1000, 100, 0);
        return bar;
    }

    CrashOnBadAccess crashOnBadAccess_;
};

TEST_F(ScrollBarTest, KeepsItsValuesInRangeAndReportsOnlyANewPosition) {
    Tmy_ScrollBar* bar = NewBar(ScrollAxis::Horizontal);
    std::vector<int64_t> reported;
    bar->OnChange = [&](Tmy_ScrollBar*) { reported.push_back(bar->GetPosition()); };
    bar->SetPosition(5000);
    bar->SetPosition(900);
    bar->SetPage(400);
    bar->SetPage(50);
    bar->SetAll(700, 100, 30, 0);
    EXPECT_THAT(reported, testing::ElementsAre(900, 600, 700));
    EXPECT_EQ(bar->GetMaximum(), 700);
    EXPECT_EQ(bar->GetPage(), 0);
}

TEST_F(ScrollBarTest, ThumbShowsPageAndPosition) {
    const struct {
        int64_t minimum, maximum, page, position;
        int top, length;
    } cases[] = {
        {0, 1000, 100, 0, 20, 20},
        {0, 1000, 100, 900, 200, 20},
        {-500, 500, 500, -250, 70, 100},
        {0, 1000, 1, 999, 215, 5},
        {0, INT64_MAX, INT64_MAX / 4 + 1, INT64_MAX / 2, 120, 50},
        {INT64_MIN, INT64_MAX, 0, INT64_MAX, 215, 5},
    };
    Tmy_ScrollBar* bar = NewBar(ScrollAxis::Vertical);
    for (const auto& c : cases) {
        bar->SetAll(c.minimum, c.maximum, c.page, c.position);
        EXPECT_EQ(bar->Thumb()->GetTop(), c.top) << c.position;
        EXPECT_EQ(bar->Thumb()->GetHeight(), c.length) << c.position;
    }
}

TEST_F(ScrollBarTest, IsInertWithNothingToScroll) {
    Tmy_ScrollBar* bar = NewBar(ScrollAxis::Vertical);
    for (const int range : {0, 100}) {
        bar->SetAll(0, range, range, 0);
        ClickMouse(bar);
        EXPECT_FALSE(bar->Thumb()->IsVisible());
        EXPECT_FALSE(bar->SecondArrow()->IsEnabled());
    }
    bar->SetPage(10);
    EXPECT_TRUE(bar->Thumb()->IsVisible());
    EXPECT_TRUE(bar->SecondArrow()->IsEnabled());

    bar->Resize(0, 0);
    PressKey(VK_END);
    EXPECT_EQ(bar->GetPosition(), 90);
}

TEST_F(ScrollBarTest, ArrowsAndKeysStep) {
    Tmy_ScrollBar* bar = NewBar(ScrollAxis::Horizontal);
    std::vector<int64_t> steps;
    bar->OnStep = [&](Tmy_ScrollBar*) { steps.push_back(bar->GetPosition()); };
    bar->SetLineStep(200);
    ClickMouse(bar->SecondArrow());
    for (const BYTE modifier : {VK_SHIFT, VK_CONTROL}) {
        const HeldKey held(modifier);
        ClickMouse(bar->FirstArrow());
    }
    for (const VirtualKey key : {VK_NEXT, VK_RIGHT, VK_END, VK_PRIOR, VK_HOME}) {
        PressKey(key);
    }
    bar->SetInverted(true);
    ClickMouse(bar->FirstArrow());
    EXPECT_THAT(steps, testing::ElementsAre(200, 180, 178, 278, 478, 900, 800, 0, 200));
}

TEST_F(ScrollBarTest, HeldTrackPagesUntilTheThumbIsUnderThePointer) {
    Tmy_ScrollBar* bar = NewBar(ScrollAxis::Vertical);
    int steps = 0;
    bar->OnStep = [&](Tmy_ScrollBar*) { ++steps; };
    PressMouse(bar, POINT{10, 90});
    EXPECT_EQ(bar->GetPosition(), 100);
    ASSERT_TRUE(PumpUntil([&] { return steps >= 5; }));
    EXPECT_EQ(bar->GetPosition(), 300);
}

TEST_F(ScrollBarTest, DraggedThumbStaysUnderThePointer) {
    Tmy_ScrollBar* bar = NewBar(ScrollAxis::Horizontal);
    PressMouse(bar, POINT{27, 10});
    for (const auto& [x, position] : {std::pair{117, 450}, {300, 900}, {47, 100}}) {
        MoveMouse(bar, POINT{x, 50}, MK_LBUTTON);
        EXPECT_EQ(bar->GetPosition(), position);
    }
    ReleaseMouse(bar);
    MoveMouse(bar->Thumb());
    EXPECT_EQ(bar->GetPosition(), 100);
}

TEST_F(ScrollBarTest, ModernGrooveShowsTheMark) {
    constexpr COLORREF kGroove = RGB(1, 200, 3);
    Tmy_ScrollBar* bar = NewBar(ScrollAxis::Horizontal);
    bar->SetModernStyle(true);
    bar->SetTextColor(kGroove);
    const RECT betweenLines{40, 9, 220, 11};
    EXPECT_EQ(PixelAt(bar, 100, 8), kGroove);
    EXPECT_EQ(CountPixels(bar, kGroove, betweenLines), 0);
    bar->SetMark(500, 750);
    EXPECT_EQ(CountPixels(bar, kGroove, betweenLines), 100);
    EXPECT_EQ(CountPixels(bar, kGroove, RECT{120, 9, 170, 11}), 100);
}

TEST_F(ScrollBarTest, MayBeDeletedByItsOwnChange) {
    for (const int x : {230, 150, 27}) {  // arrow, track, thumb
        const ControlRef bar(NewBar(ScrollAxis::Horizontal));
        bar->OnChange = [](Tmy_ScrollBar* sender) { delete sender; };
        PressMouse(bar.Get(), POINT{x, 10});
        MoveMouse(Form(), POINT{200, 40}, MK_LBUTTON);
        ReleaseMouse(Form());
        PumpMessages();
        EXPECT_FALSE(bar) << x;
    }
}

}  // namespace
