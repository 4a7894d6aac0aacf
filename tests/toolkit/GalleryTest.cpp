// Every control in one window. To look at it and try it out:
//
//     toolkit_tests --gtest_also_run_disabled_tests --gtest_filter=*ShowUntilClosed
#include "foundation/Formatters.h"
#include "toolkit/Styles.h"
#include "toolkit/TmyMsgBox.h"
#include "toolkit/TmyProgressBar.h"
#include "toolkit/Tmy_Label.h"
#include "toolkit/Tmy_Panel.h"
#include "toolkit/WindowFixture.h"

namespace {

template <class Control>
Control* Styled(Control* control, const TmyPalette& style) {
    control->Palette().Assign(style);
    return control;
}

void AddBorders(TmyComponent* window, int y) {
    for (int style = 0; style <= static_cast<int>(BorderStyle::FlatPadded); ++style) {
        auto* label =
            Styled(new Tmy_Label(TmyStrFromInt(style), window, 10 + 44 * style, y, 40, 32), StyleEdits);
        label->SetFaceColor(kSlateBlue);
        label->SetBorderStyle(static_cast<BorderStyle>(style));
        label->SetPlacement(Placement::Center);
    }
}

void AddGlyphs(TmyComponent* window, int y) {
    for (int glyph = 1; glyph <= static_cast<int>(Glyph::ArrowDown); ++glyph) {
        auto* button = Styled(new Tmy_Btn2("", window, 34 * glyph - 24, y, 30, 26), StyleButtons);
        button->SetBorderStyle(BorderStyle::Flat);
        button->SetGlyph(static_cast<Glyph>(glyph));
    }
}

void AddButtons(TmyComponent* window, int y) {
    auto* ask = Styled(new Tmy_Btn2("Ask...", window, 10, y, 70, 22), StyleButtons);
    ask->SetHint("Opens a message box");
    ask->OnClick = [window](Tmy_Btn*) {
        const OwnedControl box(new TmyMsgBox(window->Window(), 2, "Question"));
        box->SetButton(1, "Cancel");
        box->Show("Failed to start logging.\n The system cannot find the path specified.", false);
    };
    for (const int x : {90, 170}) {
        auto* radio = Styled(new Tmy_Btn2("Radio", window, x, y, 70, 22), StyleButtons);
        radio->SetGroup(1);
        radio->SetChecked(true);
    }
    Styled(new Tmy_Btn2("Disabled", window, 250, y, 70, 22), StyleButtons)->Enable(false);
    new Tmy_Btn2("Inherited", window, 330, y, 70, 24);
    Styled(new Tmy_Btn("Classic", window, 410, y, 70, 22), StyleButtons);
    new Tmy_Label("A text that is too long for its label", window, 490, y, 120, 22);
}

void AddPanels(TmyComponent* window, int y) {
    auto* panel = Styled(new Tmy_Panel(window, 10, y, 150, 50), StylePanels);
    auto* label = Styled(new Tmy_Label("Embossed", panel, 10, 10, 100, 20), StyleLabels);
    label->SetColor(PaletteEntry::Emboss, 60);
    Styled(new TmyPanel("Window panel", window->Window(), 170, y, 150, 50), StylePanels)
        ->SetDoubleBuffered(true);
    auto* bar = Styled(new TmyProgressBar("", window->Window(), 330, y, 280, 24), StyleEdits);
    bar->SetFaceColor(kPaleBlue);
    bar->SetBarColor(kMidnightBlue);
    bar->SetPosition(49);
}

OwnedControl<TmyComponent> BuildGallery() {
    OwnedControl window(new TmyComponent("Gallery", WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN, WS_EX_TOPMOST,
                                         0, 0, 100, 100, nullptr));
    window->SetModernStyle(true);
    window->SetFaceColor(kMidnightBlue);
    AddBorders(window.Get(), 10);
    AddGlyphs(window.Get(), 50);
    AddButtons(window.Get(), 86);
    AddPanels(window.Get(), 120);
    window->FitToChildren(10, 10);
    return window;
}

void UseGallery() {
    const OwnedControl gallery = BuildGallery();
    gallery->Show(true);
    PumpMessages();
    for (TmyControl* control : gallery->Children()) {
        MoveMouse(control);
        TypeText("\t");
    }
    PumpMessages();
}

TEST(GalleryTest, BuildingAndDestroyingLeaksNothing) {
    // The first use makes the tooltip and the hover monitor, and fills the system's caches.
    UseGallery();
    const ResourceCounts before = ResourceCounts::Now();
    for (int round = 0; round < 10; ++round) {
        UseGallery();
    }
    EXPECT_EQ(ResourceCounts::Now(), before);
}

TEST(GalleryTest, DISABLED_ShowUntilClosed) {
    BuildGallery()->ShowModal();
}

}  // namespace
