// Bounds, alignment, and what is painted where.
#include "toolkit/AlignControls.h"
#include "toolkit/TmyPanel.h"
#include "toolkit/TmyProgressBar.h"
#include "toolkit/Tmy_Label.h"
#include "toolkit/Tmy_Panel.h"
#include "toolkit/WindowFixture.h"

namespace {

constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kGreen = 0x00FF00;
constexpr COLORREF kBlue = 0xFF0000;

using Box = std::array<LONG, 4>;  // x, y, width, height

Box BoxOf(const TmyControl* control) {
    const RECT& bounds = control->Bounds();
    return {bounds.left, bounds.top, WidthOf(bounds), HeightOf(bounds)};
}

Tmy_Panel* Patch(TmyControl* parent, const RECT& bounds, COLORREF color) {
    auto* patch = new Tmy_Panel(parent, bounds.left, bounds.top, WidthOf(bounds), HeightOf(bounds));
    patch->SetBorderStyle(BorderStyle::None);
    patch->SetFaceColor(color);
    return patch;
}

using LayoutTest = WindowFixture;

TEST_F(LayoutTest, AlignedChildrenShareTheClientAreaInFourPasses) {
    const auto aligned = [](TmyControl* control, Align align) {
        control->SetAlign(align);
        return control;
    };
    const auto plain = [&] { return new TmyControl(Form(), 1, 2, 30, 20); };
    TmyControl* fill = aligned(plain(), Align::Fill);
    TmyControl* innerTop = aligned(plain(), Align::InnerTop);
    TmyControl* left = aligned(new TmyPanel("", Form()->Window(), 0, 0, 30, 20), Align::Left);
    TmyControl* right = aligned(plain(), Align::Right);
    TmyControl* top = aligned(plain(), Align::Top);
    TmyControl* bottom = aligned(plain(), Align::Bottom);
    TmyControl* loose = plain();

    Form()->SetBorderStyle(BorderStyle::Raised);
    Form()->Resize(206, 106);
    EXPECT_EQ(BoxOf(top), (Box{3, 3, 200, 20}));
    EXPECT_EQ(BoxOf(bottom), (Box{3, 83, 200, 20}));
    EXPECT_EQ(BoxOf(left), (Box{3, 23, 30, 60}));
    EXPECT_EQ(BoxOf(right), (Box{173, 23, 30, 60}));
    EXPECT_EQ(BoxOf(innerTop), (Box{33, 23, 140, 20}));
    EXPECT_EQ(BoxOf(fill), (Box{33, 43, 140, 40}));
    EXPECT_EQ(BoxOf(loose), (Box{1, 2, 30, 20}));

    top->Show(false);
    ShowWindow(left->Window(), SW_HIDE);
    PumpMessages();
    EXPECT_EQ(BoxOf(fill), (Box{3, 23, 170, 60}));
    top->Show(true);
    bottom->Resize(1, 500);
    EXPECT_EQ(BoxOf(fill), (Box{3, 43, 170, 0}));
}

TEST_F(LayoutTest, BoundsReportOnlyRealChanges) {
    auto* control = new TmyControl(Form(), 5, 5, 30, 20);
    int resizes = 0;
    control->OnResize = [&](TmyControl*) { ++resizes; };
    control->SetBounds(5, 5, 30, 20);
    control->Move(6, 7);
    EXPECT_EQ(resizes, 0);
    control->Resize(-4, 10);
    EXPECT_EQ(resizes, 1);
    EXPECT_EQ(BoxOf(control), (Box{6, 7, 0, 10}));
}

TEST_F(LayoutTest, ControlsLineUpWithAReference) {
    using enum Placement;
    const auto* reference = new TmyControl(Form(), 100, 50, 60, 40);
    const std::pair<Placement, Box> cases[] = {
        {TopLeft, {100, 50, 20, 10}}, {Right | Bottom, {140, 80, 20, 10}}, {Center, {120, 65, 20, 10}},
        {Stretch, {100, 50, 60, 40}}, {VCenter, {1, 65, 20, 10}},
    };
    for (const auto& [edges, expected] : cases) {
        auto* control = new TmyControl(Form(), 1, 2, 20, 10);
        TmyAlignControls(edges, *reference, {control});
        EXPECT_EQ(BoxOf(control), expected);
    }
}

TEST_F(LayoutTest, FramedWindowFitsItsClientAreaToItsChildren) {
    const OwnedControl dialog(new TmyComponent("", WS_CAPTION, 0, 0, 0, 300, 300, nullptr));
    new TmyControl(dialog.Get(), 10, 10, 190, 40);
    (new TmyControl(dialog.Get(), 0, 0, 900, 900))->Show(false);
    dialog->FitToChildren(5, 6);
    EXPECT_EQ(dialog->GetWidth(), 205);
    EXPECT_EQ(dialog->GetHeight(), 56);
    EXPECT_GT(dialog->GetScreenPos(Corner::Client).y, dialog->GetScreenPos(Corner::Window).y);
}

TEST_F(LayoutTest, PaintingFollowsEveryChangeWithAndWithoutABackBuffer) {
    for (const bool buffered : {false, true}) {
        Form()->SetDoubleBuffered(buffered);
        Form()->Resize(kWindowWidth + (buffered ? 50 : 0), kKeepSize);
        Tmy_Panel* outer = Patch(Form(), RectAt(10, 10, 100, 100), kRed);
        Tmy_Panel* inner = Patch(outer, RectAt(90, 90, 50, 50), kGreen);
        EXPECT_EQ(CountPixels(Form(), kGreen), 10 * 10);
        inner->Move(0, 0);
        EXPECT_EQ(CountPixels(Form(), kRed), 100 * 100 - 50 * 50);
        inner->Resize(20, 60);
        EXPECT_EQ(CountPixels(Form(), kGreen), 20 * 60);
        Patch(outer, RectAt(10, 0, 20, 10), kBlue);
        EXPECT_EQ(CountPixels(Form(), kBlue), 10 * 10) << "the one that takes the clicks is the one in front";
        outer->Show(false);
        EXPECT_EQ(CountPixels(Form(), Form()->GetFaceColor()), Form()->GetWidth() * kWindowHeight);
        outer->Show(true);
        EXPECT_EQ(PixelAt(inner, 0, 0), kGreen);
        delete outer;
        EXPECT_EQ(CountPixels(Form(), Form()->GetFaceColor()), Form()->GetWidth() * kWindowHeight);
    }
}

TEST_F(LayoutTest, BorderMovesWithTheEdge) {
    for (TmyControl* panel : std::initializer_list<TmyControl*>{
             new Tmy_Panel(Form(), 0, 0, 40, 40), new TmyPanel("", Form()->Window(), 100, 0, 40, 40)}) {
        panel->SetFaceColor(kRed);
        for (const SIZE size : {SIZE{40, 40}, {60, 30}, {50, 70}}) {
            panel->Resize(size.cx, size.cy);
            EXPECT_EQ(CountPixels(panel, kRed), (size.cx - 6) * (size.cy - 6));
        }
    }
}

TEST_F(LayoutTest, OverlayLetsItsParentShowThrough) {
    Tmy_Panel* panel = Patch(Form(), RectAt(10, 10, 100, 100), kRed);
    auto* label = new Tmy_Label("MMMM", panel, 5, 5, 80, 40);
    label->SetOverlay(true);
    EXPECT_LT(CountPixels(label, kRed), 80 * 40);
    panel->SetFaceColor(kBlue);
    EXPECT_EQ(PixelAt(label, 79, 39), kBlue);
}

TEST_F(LayoutTest, DrawingOutsidePaintStaysInsideTheControl) {
    Tmy_Panel* inner = Patch(Patch(Form(), RectAt(10, 10, 50, 50), kRed), RectAt(40, 5, 30, 20), kRed);
    Form()->Update();
    TmyFillRect(ControlDC(*inner), {-100, -100, 500, 500}, kGreen);
    EXPECT_EQ(CountPixels(Form(), kGreen, RectAt(50, 15, 10, 20)), 10 * 20);
    EXPECT_EQ(CountPixels(Form(), kGreen), 10 * 20);
}

TEST_F(LayoutTest, PanelHalvesItsPictureAndKeysOutTheBackground) {
    TmyBitmap24 picture(20, 20);
    TmyFillRect(picture.GetDC(), RectAt(4, 4, 12, 8), kGreen);
    picture.FreeDC();
    auto* panel = new TmyPanel("", Form()->Window(), 10, 10, 50, 50);
    panel->SetPictures(picture.Handle());
    EXPECT_EQ(CountPixels(panel, kGreen), 6 * 4);
    EXPECT_EQ(PixelAt(panel, 20, 20), panel->GetFaceColor());
    EXPECT_EQ(PixelAt(panel, 22, 22), kGreen);
}

TEST_F(LayoutTest, ProgressBarFillsItsShare) {
    auto* bar = new TmyProgressBar("", Form()->Window(), 10, 10, 206, 40);
    bar->SetFaceColor(kGreen);
    const struct {
        int64_t minimum, maximum, position;
        int percent;
        bool fromLeft;
    } cases[] = {
        {0, 100, 29, 29, true},  {0, 100, 150, 100, true}, {0, 100, -5, 0, false},
        {100, 0, 45, 45, false}, {7, 7, 7, 0, false},      {INT64_MIN, INT64_MAX, 0, 50, true},
    };
    for (const auto& [minimum, maximum, position, percent, fromLeft] : cases) {
        bar->SetRange(minimum, maximum);
        bar->SetPosition(position);
        EXPECT_EQ(bar->GetPercent(), percent);
        EXPECT_EQ(CountPixels(bar, kGreen, RectAt(3, 3, 200, 1)), 2 * percent);
        EXPECT_EQ(PixelAt(bar, 3, 3) == kGreen, fromLeft);
    }
}

}  // namespace
