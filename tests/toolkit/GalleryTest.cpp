// Every control in one window. To look at it and try it out:
//
//     toolkit_tests --gtest_also_run_disabled_tests --gtest_filter=*ShowUntilClosed
#include <cmath>

#include "foundation/Formatters.h"
#include "toolkit/IntEdit.h"
#include "toolkit/Styles.h"
#include "toolkit/Text.h"
#include "toolkit/TmyMsgBox.h"
#include "toolkit/TmyProgressBar.h"
#include "toolkit/TmyScopeZoomed.h"
#include "toolkit/TmyStringGrid.h"
#include "toolkit/Tmy_ComboBox.h"
#include "toolkit/Tmy_Label.h"
#include "toolkit/Tmy_Panel.h"
#include "toolkit/WindowFixture.h"

namespace {

// Makes a control follow a style and hands it back with its own type, so that creating, styling
// and a first setter fit in one expression.
template <class Control>
Control* Styled(Control* control, const TmyPalette& style) {
    control->Palette().Assign(style);
    return control;
}

void AddBorders(TmyComponent* window, int y) {
    // Walks the enumeration by number, so a style added after FlatPadded would not show up until
    // the bound is moved. Labels 40 wide at steps of 44 leave gaps of 4.
    for (int style = 0; style <= static_cast<int>(BorderStyle::FlatPadded); ++style) {
        auto* label =
            Styled(new Tmy_Label(TmyStrFromInt(style), window, 10 + 44 * style, y, 40, 32), StyleEdits);
        // Set after the style has been assigned, and on the label itself: the label gets a palette
        // of its own and StyleEdits stays as it is for its other followers.
        label->SetFaceColor(kSlateBlue);
        label->SetBorderStyle(static_cast<BorderStyle>(style));
        label->SetPlacement(Placement::Center);
    }
}

void AddGlyphs(TmyComponent* window, int y) {
    // Starts at 1, leaving out the glyph numbered 0. The first button lands at 34 - 24 = 10, in
    // line with the other rows.
    for (int glyph = 1; glyph <= static_cast<int>(Glyph::ArrowDown); ++glyph) {
        auto* button = Styled(new Tmy_Btn2("", window, 34 * glyph - 24, y, 30, 26), StyleButtons);
        button->SetBorderStyle(BorderStyle::Flat);
        button->SetGlyph(static_cast<Glyph>(glyph));
    }
}

void AddButtons(TmyComponent* window, int y) {
    auto* ask = Styled(new Tmy_Btn2("Ask...", window, 10, y, 70, 22), StyleButtons);
    ask->SetHint("Opens a message box");
    // The handler keeps only the pointer to the window, so it must not outlive it; the button it
    // belongs to is a child of that window. The box is deleted when the handler returns.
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
    // Not styled on purpose of comparison: it shows the palette that it shares with its parent.
    new Tmy_Btn2("Inherited", window, 330, y, 70, 24);
    Styled(new Tmy_Btn("Classic", window, 410, y, 70, 22), StyleButtons);
    new Tmy_Label("A text that is too long for its label", window, 490, y, 120, 22);
}

void AddPanels(TmyComponent* window, int y) {
    auto* panel = Styled(new Tmy_Panel(window, 10, y, 150, 50), StylePanels);
    // The label's parent is the panel, so its position counts from the panel's corner.
    auto* label = Styled(new Tmy_Label("Embossed", panel, 10, 10, 100, 20), StyleLabels);
    label->SetColor(PaletteEntry::Emboss, 60);
    // This panel is a real window and takes a window handle as its parent, where Tmy_Panel above
    // takes the control.
    Styled(new TmyPanel("Window panel", window->Window(), 170, y, 150, 50), StylePanels)
        ->SetDoubleBuffered(true);
    auto* bar = Styled(new TmyProgressBar("", window->Window(), 330, y, 280, 24), StyleEdits);
    bar->SetFaceColor(kPaleBlue);
    bar->SetBarColor(kMidnightBlue);
    bar->SetPosition(49);
}

void AddEdits(TmyComponent* window, int y) {
    const HWND parent = window->Window();
    Styled(new Tmy_Edit(window, 10, y, 110, 24), StyleEdits)->SetText("Windowless");
    Styled(new TmyEdit(parent, 130, y, 110, 24, WS_CHILD | WS_VISIBLE), StyleEdits)->SetText("Native");
    auto* box = Styled(new Tmy_ComboBox(window, 250, y, 80, 24), StyleEdits);
    // The drop button is a control of its own and does not get its style from the box.
    Styled(box->DropButton(), StyleButtons);
    for (const char* item : {"Call", "Packet", "Interval"}) {
        box->AddItem(item);
    }
    box->SetItemIndex(1);
    new Tmy_UpDown(window, 370, y, 60, 24, Align::None, true);
    new TmyUpDown(parent, 440, y, 40, 24, Align::None, false);
    auto* bar = Styled(new Tmy_ScrollBar(window, ScrollAxis::Horizontal, 490, y, 170, 22), StyleScroll);
    bar->SetAll(0, 100, 20, 10, 60, 90);

    int x = 10;
    // The three edits stand at x = 10, 150 and 290. The loop leaves x at 430, which is where the
    // native edit below goes.
    for (const SpinType spin : {SpinType::NarrowUpDown, SpinType::List, SpinType::Roller}) {
        auto* edit =
            new Tmy_IntEdit(window, x, y + 32, 100, 24, DisplayMode::Decimal, 125, 0, 4095, true, spin);
        Styled(edit, StyleEdits)->SetSuffix("Hz");
        x += 140;
    }
    Styled(new TmyIntEdit(parent, x, y + 32, 100, 24, DisplayMode::UpperHex, 0xBEE00, 0, 0xFFFFF, true,
                          SpinType::WideUpDown),
           StyleEdits);
}

void AddGrid(TmyComponent* window, int y) {
    auto* grid = new TmyStringGrid(
        window, 10, y, 260, 170,
        {.columns = 5, .rows = 20, .headerColumn = true, .headerRow = true, .cellFrames = true});
    Styled(grid, StyleEdits)->SetBorderWidth(1);
    Styled(grid->HorizontalBar(), StyleScroll);
    Styled(grid->VerticalBar(), StyleScroll);
    // Row 0 is the header row, so the titles go there and the data below starts at row 1.
    for (int column = 0; const char* title : {"", "TGID", "Allow", "Name", "Note"}) {
        grid->SetCell(0, column++, title);
    }
    for (int row = 1; row < grid->GetRowCount(); ++row) {
        grid->SetCell(row, 0, TmyStrFromInt(row));
        // The numbers run from 1037 to 1703. All have four digits and already ascend, so sorting
        // by this column gives the same order whether it compares text or numbers.
        grid->SetCell(row, 1, TmyStrFromInt(1000 + row * 37));
        // Column 2 is made a check box column below; every third row leaves its cell empty, so
        // both states are on show.
        grid->SetCell(row, 2, row % 3 == 0 ? "" : "!");
        grid->SetCell(row, 3, "Editable");
    }
    grid->SetColumnWidth(0, 26);
    grid->CheckBoxColumns().Include(2);
    grid->EditableColumns().Include(3);
    grid->SetColumnsResizable(true);
    grid->SetSortingEnabled(true);
    grid->SetSortColumn(1);
    // Column 3 is the editable one, so the current cell is a cell that can be typed into.
    grid->SetCurrentCell(3, 3);
}

void AddScopes(TmyComponent* window, int y) {
    auto* bars = Styled(new TmyScope(window, 280, y, 150, 170, 1), StyleEdits);
    bars->SetXRange(0, 30);
    bars->SetYRange(0, 100);
    bars->SetUnit("s");
    bars->SetTraceLevels(0, std::vector{0.9f, 1.0f, 0.7f, 0.2f, 0.0f, 0.5f, 0.8f});

    auto* wave = Styled(new TmyScopeZoomed(window, 440, y, 220, 170, 1), StyleEdits);
    // Set before the zoom calls, so that a view change they report already finds a handler to draw
    // the wave.
    wave->OnViewChanged = [](TmyScopeZoomed* scope) {
        std::vector<float> samples(200);
        for (int index = 0; float& sample : samples) {
            // Swings between -95 and -45. One wave takes about 38 samples, so the 200 samples hold
            // a little over five.
            sample = -70 + 25 * std::sin(static_cast<float>(index++) / 6);
        }
        scope->PaintGraph(0, samples);
    };
    wave->SetXZoom(2);
    wave->SetYZoom(2);
}

OwnedControl<TmyComponent> BuildGallery() {
    OwnedControl window(new TmyComponent("Gallery", WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN, WS_EX_TOPMOST,
                                         0, 0, 100, 100, nullptr));
    window->SetModernStyle(true);
    // The colour has to be set before the children are made. As PaletteTest shows, a colour set on
    // a parent later does not reach the children it already has, and "Inherited" would look
    // different.
    window->SetFaceColor(kMidnightBlue);
    AddBorders(window.Get(), 10);
    AddGlyphs(window.Get(), 50);
    AddButtons(window.Get(), 86);
    AddPanels(window.Get(), 120);
    AddEdits(window.Get(), 180);
    AddGrid(window.Get(), 246);
    AddScopes(window.Get(), 246);
    // The window starts at an arbitrary 100 by 100 and takes its size from its children, so this
    // must come after all of them.
    window->FitToChildren(10, 10);
    return window;
}

// One full life of the gallery: shown, hovered, tabbed through, painted and destroyed on return.
// The leak test repeats it, so whatever is opened here is covered there too.
void UseGallery() {
    const OwnedControl gallery = BuildGallery();
    gallery->Show(true);
    PumpMessages();
    for (TmyControl* control : gallery->Children()) {
        MoveMouse(control);
        TypeText("\t");
    }
    // The window goes with its pop-ups open.
    for (TmyControl* control : gallery->Children()) {
        // Only these two kinds of control are given an open list here; the casts pass over all the
        // others.
        if (auto* box = dynamic_cast<Tmy_ComboBox*>(control)) {
            box->DropDown();
            box->OpenList()->Update();
        } else if (auto* edit = dynamic_cast<Tmy_IntEdit*>(control)) {
            edit->ShowValueList();
        }
    }
    gallery->Update();
}

// Shows that the counters really move. If one stood still, the leak test below would pass whatever
// was leaked.
TEST(GalleryTest, CountsNoticeEachKindOfLeak) {
    const ResourceCounts before = ResourceCounts::Now();
    const UniquePen pen(CreatePen(PS_DOT, 1, 0));
    const UniqueFont font = TmyCreateFont(12, "Arial");
    const UniqueRegion region = MakeRegion({0, 0, 1, 1});
    const UniqueBitmap bitmap(CreateBitmap(1, 1, 1, 1, nullptr));
    const UniqueMemoryDC dc(CreateCompatibleDC(nullptr));
    // Pen, font, region, bitmap and memory DC make five, all still held by their owners at this
    // point. More is accepted, since other objects may be created alongside.
    EXPECT_GE(ResourceCounts::Now().gdiObjects, before.gdiObjects + 5);

    const OwnedControl gallery = BuildGallery();
    EXPECT_GT(ResourceCounts::Now().windows, before.windows);
    EXPECT_GT(ResourceCounts::Now().thunks, before.thunks);
}

TEST(GalleryTest, BuildingAndDestroyingLeaksNothing) {
    // The first use makes the tooltip and the hover monitor, and fills the system's caches.
    UseGallery();
    const ResourceCounts before = ResourceCounts::Now();
    // Something leaked once per use adds up to ten here, and the counts must match exactly.
    for (int round = 0; round < 10; ++round) {
        UseGallery();
    }
    EXPECT_EQ(ResourceCounts::Now(), before);
}

TEST(GalleryTest, DISABLED_ShowUntilClosed) {
    // ShowModal waits for somebody to close the window, so an unattended run would never get past
    // it. The temporary owner lives until the call returns.
    BuildGallery()->ShowModal();
}

}  // namespace
