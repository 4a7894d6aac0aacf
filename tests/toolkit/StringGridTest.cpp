#include "foundation/Formatters.h"
#include "toolkit/Guarded.h"
#include "toolkit/Styles.h"
#include "toolkit/TmyStringGrid.h"
#include "toolkit/Tmy_Edit.h"
#include "toolkit/WindowFixture.h"

namespace {

using testing::ElementsAre;

constexpr COLORREF kSelection = 0xAA6666;
constexpr int kNone = TmyStringGrid::kNone;

class StringGridTest : public WindowFixture {
protected:
    // Column 0 holds the row's number.
    void Build(const GridOptions& options) {
        grid_ = new Guarded<TmyStringGrid>(Form(), 10, 10, 260, 200, options);
        for (int row = 0; row < options.rows; ++row) {
            grid_->SetCell(row, 0, TmyStrFromInt(row));
        }
    }

    POINT MiddleOf(int row, int column) const {
        const RECT rect = grid_->CellRect({row, column});
        return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    }
    void Click(int row, int column) { ClickMouse(grid_, MiddleOf(row, column)); }

    std::string Column(int column) const {
        std::string texts;
        for (int row = 0; row < grid_->GetRowCount(); ++row) {
            texts += grid_->GetCell(row, column).View();
            texts += ';';
        }
        return texts;
    }

    CrashOnBadAccess crashOnBadAccess_;
    TmyStringGrid* grid_ = nullptr;
};

TEST_F(StringGridTest, RowsComeAndGo) {
    Build({.columns = 2, .rows = 6, .headerRow = true});
    TmyStringList texts;
    texts.Add("new");
    EXPECT_EQ(grid_->InsertRow(4, &texts), 6);
    grid_->DeleteRow(7);
    EXPECT_EQ(grid_->GetSelectedRow(), kNone);
    grid_->DeleteRow(1);
    EXPECT_EQ(Column(0), "0;2;3;new;4;5;");
    EXPECT_EQ(grid_->GetSelectedRow(), 5);

    grid_->SetRowCount(4);
    EXPECT_EQ(Column(0), "0;new;4;5;");
    EXPECT_EQ(grid_->GetSelectedRow(), 3);
    grid_->SetRowCount(5);
    EXPECT_TRUE(grid_->SetCell(4, 1, "x"));
    EXPECT_FALSE(grid_->SetCell(4, 2, "x"));

    grid_->SetCurrentCell(4, 1);
    grid_->DeleteRow(4);
    EXPECT_EQ(grid_->GetCurrentCell(), (GridCell{3, 1}));

    grid_->SetSize(0, 2000);
    EXPECT_EQ(Column(0), "0;");
    EXPECT_EQ(grid_->GetColumnCount(), 1024);
    EXPECT_EQ(grid_->GetSelectedRow(), kNone);
}

TEST_F(StringGridTest, EmptyOrSizelessGridTakesAnyInput) {
    Build({.columns = 3, .rows = 3, .columnWidth = 0, .headerColumn = true, .headerRow = true});
    grid_->SetLastColumnFills(true);
    Click(1, 2);
    grid_->SetRowCount(0);
    for (const int size : {100, 0}) {
        grid_->Resize(size, size);
        ClickMouse(grid_, POINT{5, 5});
        grid_->SetFocus();
        for (const VirtualKey key : {VK_NEXT, VK_END, VK_LEFT, VK_SPACE}) {
            PressKey(key);
        }
        TurnWheel(-1);
        PumpMessages();
    }
    EXPECT_EQ(grid_->GetColumnCount(), 0);
    EXPECT_EQ(grid_->GetSelectedRow(), kNone);
}

TEST_F(StringGridTest, ClickSelectsAndPaintsTheRow) {
    Build({.columns = 3, .rows = 4, .headerColumn = true, .headerRow = true});
    grid_->Palette().Assign(StyleGrid);
    std::vector<GridCell> clicks;
    grid_->OnCellClick = [&](TmyStringGrid*, int row, int column) { clicks.push_back({row, column}); };
    const auto isHighlighted = [&](int row) {
        return PixelAt(grid_, MiddleOf(row, 1).x, MiddleOf(row, 1).y) == kSelection;
    };
    Click(2, 2);
    EXPECT_TRUE(isHighlighted(2));
    Click(3, 0);
    EXPECT_EQ(grid_->GetCurrentCell(), (GridCell{3, 1}));
    EXPECT_TRUE(isHighlighted(3) && !isHighlighted(2));

    PressMouse(grid_, MiddleOf(1, 1));
    ReleaseMouse(grid_, MiddleOf(1, 2));
    EXPECT_THAT(clicks, ElementsAre(GridCell{2, 2}));
    ClickMouse(grid_, POINT{100, 170});
    EXPECT_EQ(CountPixels(grid_, kSelection), 0);
}

TEST_F(StringGridTest, KeysKeepTheCurrentCellInTheBodyAndInView) {
    Build({.columns = 8, .rows = 50, .headerColumn = true, .headerRow = true});
    const int page = 180 / grid_->GetRowHeight();
    const std::pair<VirtualKey, GridCell> moves[] = {
        {VK_UP, {1, 1}},    {VK_LEFT, {1, 1}},   {VK_NEXT, {1 + page, 1}},   {VK_END, {49, 1}},
        {VK_DOWN, {49, 1}}, {VK_RIGHT, {49, 2}}, {VK_RIGHT, {49, 3}},        {VK_RIGHT, {49, 4}},
        {VK_LEFT, {49, 3}}, {VK_LEFT, {49, 2}},  {VK_PRIOR, {49 - page, 2}}, {VK_HOME, {1, 2}}};
    TypeText("\t");
    for (const auto& [key, cell] : moves) {
        PressKey(key);
        EXPECT_EQ(grid_->GetCurrentCell(), cell) << key;
        const RECT rect = grid_->CellRect(cell);
        EXPECT_TRUE(rect.left >= 64 && rect.right <= 240) << key;
        EXPECT_TRUE(rect.top >= grid_->GetRowHeight() && rect.bottom <= 180) << key;
        EXPECT_EQ(grid_->CellAt(rect.left, rect.top), cell) << key;
    }
}

TEST_F(StringGridTest, ScrollsByWholeRowsAndStaysWhereTheBarPutsIt) {
    Build({.columns = 2, .rows = 100});
    const int height = grid_->GetRowHeight();
    grid_->SetCurrentCell(0, 0);
    ClickMouse(grid_->VerticalBar());
    PumpMessages();
    EXPECT_EQ(grid_->VerticalBar()->GetPosition(), 180);

    grid_->VerticalBar()->SetPosition(5 * height + 3);
    EXPECT_EQ(PixelAt(grid_, 70, 0), grid_->GetFieldColor()) << "a row that is half out of view is painted";
    TurnWheel(-2);
    EXPECT_EQ(grid_->VerticalBar()->GetPosition(), 7 * height);
    TurnWheel(1);
    EXPECT_EQ(grid_->VerticalBar()->GetPosition(), 6 * height);
}

TEST_F(StringGridTest, HeaderClickSortsBothWays) {
    Build({.columns = 2, .rows = 5, .headerRow = true});
    for (int row = 0; const char* text : {"Name", "b", "\xE9", "a", "C"}) {
        grid_->SetCell(row++, 1, text);
    }
    grid_->SetRowData(3, 77);
    Click(0, 1);
    EXPECT_EQ(Column(0), "0;1;2;3;4;");

    grid_->SetSortingEnabled(true);
    Click(0, 1);
    EXPECT_EQ(Column(0), "0;4;3;1;2;");
    EXPECT_EQ(grid_->GetRowData(2), 77);
    const RECT upperHalfOfMark{108, 3, 125, grid_->GetRowHeight() / 2};
    const int tip = CountPixels(grid_, grid_->GetTextColor(), upperHalfOfMark);
    Click(0, 1);
    EXPECT_EQ(Column(0), "0;2;1;3;4;");
    EXPECT_GT(CountPixels(grid_, grid_->GetTextColor(), upperHalfOfMark), tip);

    PressMouse(grid_, MiddleOf(0, 0));
    ReleaseMouse(grid_, MiddleOf(1, 0));
    EXPECT_EQ(Column(0), "0;2;1;3;4;");
}

TEST_F(StringGridTest, ColumnsResizeWithinTheirLimits) {
    Build({.columns = 3, .rows = 2, .headerRow = true});
    grid_->SetColumnsResizable(true);
    grid_->SetMinColumnWidth(20);
    grid_->SetLastColumnFills(true);
    grid_->OnHeaderClick = [](TmyStringGrid*, int) { ADD_FAILURE(); };
    const auto widths = [&] {
        return std::array{grid_->GetColumnWidth(0), grid_->GetColumnWidth(1), grid_->GetColumnWidth(2)};
    };
    MoveMouse(grid_, POINT{66, 5});
    EXPECT_EQ(grid_->GetCursor(), LoadCursor(nullptr, IDC_SIZEWE));
    PressMouse(grid_, POINT{66, 5});
    MoveMouse(grid_, POINT{-30, 60}, MK_LBUTTON);
    EXPECT_THAT(widths(), ElementsAre(20, 64, 156));
    MoveMouse(grid_, POINT{230, 5}, MK_LBUTTON);
    EXPECT_THAT(widths(), ElementsAre(176, 64, 0));
    ReleaseMouse(grid_, POINT{100, 5});

    EXPECT_FALSE(grid_->SetColumnWidth(0, 1'000'001));
    grid_->OnColumnWidth = [](TmyStringGrid*, int, int& width) { width /= 2; };
    EXPECT_TRUE(grid_->SetColumnWidth(0, 100));
    EXPECT_THAT(widths(), ElementsAre(50, 64, 126));
}

TEST_F(StringGridTest, CheckBoxTogglesByItsBoxAndBySpace) {
    Build({.columns = 2, .rows = 2});
    grid_->CheckBoxColumns().Include(1);
    std::vector<bool> states;
    grid_->OnCheckBox = [&](TmyStringGrid*, int, int, bool checked) { states.push_back(checked); };
    ClickMouse(grid_, POINT{68, MiddleOf(1, 1).y});
    const int uncheckedWhite = CountPixels(grid_, GetSysColor(COLOR_WINDOW), grid_->CellRect({1, 1}));
    Click(1, 1);
    EXPECT_EQ(Column(1), ";!;");
    EXPECT_LT(CountPixels(grid_, GetSysColor(COLOR_WINDOW), grid_->CellRect({1, 1})), uncheckedWhite);
    PressKey(VK_SPACE);
    EXPECT_EQ(Column(1), ";;");
    EXPECT_THAT(states, ElementsAre(true, false));
}

TEST_F(StringGridTest, EditedTextReachesItsOwnCell) {
    Build({.columns = 2, .rows = 7});
    auto* other = new Tmy_Btn2("Other", Form(), 300, 10, 60, 22);
    grid_->EditableColumns().Include(0);
    const auto edit = [&](int row, const char* text) {
        Click(row, 0);
        PumpMessages();
        TypeText(text);
    };
    edit(0, "click");
    edit(1, "down");
    PressKey(VK_DOWN);
    TypeText("return");
    PressKey(VK_RETURN);
    edit(3, "escape");
    PressKey(VK_ESCAPE);
    edit(4, "tab\t");
    EXPECT_TRUE(other->HasFocus());
    edit(5, "moved");
    grid_->InsertRow(5);
    edit(7, "disabled");
    grid_->Enable(false);
    PumpMessages();
    EXPECT_EQ(Column(0), "click;down;return;3;tab;;moved;6;");
    EXPECT_EQ(grid_->Children().size(), 2u) << "only the scroll bars are left";
}

TEST_F(StringGridTest, EditorScrollsWithItsCellAndCanBeRefused) {
    Build({.columns = 2, .rows = 40, .headerRow = true});
    grid_->EditableColumns().Include(1);
    Click(2, 1);
    ASSERT_TRUE(grid_->Editor());
    grid_->VerticalBar()->SetPosition(grid_->GetRowHeight() + 4);
    EXPECT_EQ(grid_->Editor()->GetTop(), grid_->GetRowHeight());
    EXPECT_EQ(grid_->Editor()->GetHeight(), grid_->GetRowHeight() - 4);

    grid_->OnEditStart = [](TmyStringGrid*, Tmy_Edit*& editor) { editor = nullptr; };
    Click(4, 1);
    EXPECT_TRUE(PumpUntil([&] { return grid_->Children().size() == 2; }));
}

// Coming back to the grid takes up the current cell again: in view, its row selected, its editor open.
TEST_F(StringGridTest, RegainedFocusReturnsToTheCurrentCell) {
    Build({.columns = 2, .rows = 40, .headerRow = true});
    grid_->EditableColumns().Include(1);
    auto* other = new Tmy_Btn2("Other", Form(), 300, 10, 60, 22);
    Click(3, 1);
    ClickMouse(other);
    PumpMessages();
    ASSERT_FALSE(grid_->Editor());
    // The owner shows another row meanwhile, far below.
    grid_->SelectRow(30);
    int changes = 0;
    grid_->OnCellChanged = [&](TmyStringGrid*) { ++changes; };

    TypeText("\t");
    PumpMessages();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(grid_->GetSelectedRow(), 3);
    const RECT cell = grid_->CellRect({3, 1});
    EXPECT_TRUE(cell.top >= grid_->GetRowHeight() && cell.bottom <= 180);
    ASSERT_TRUE(grid_->Editor());
    EXPECT_EQ(grid_->Editor()->GetTop(), cell.top);
}

TEST_F(StringGridTest, OwnerDrawsOnlyTheVisibleCellsOfAHugeGrid) {
    constexpr int kRows = 2'000'000'000;
    constexpr COLORREF kLastRow = RGB(1, 2, 3);
    grid_ = new TmyStringGrid(Form(), 10, 10, 260, 200, {.columns = 1, .rows = kRows, .storeTexts = false});
    grid_->SetCurrentCell(kRows - 1, 0);
    int cells = 0;
    grid_->OnDrawCell = [&](TmyStringGrid*, TmyGridCellDraw& draw) {
        ++cells;
        draw.background = draw.row == kRows - 1 ? kLastRow : draw.background;
    };
    EXPECT_EQ(PixelAt(grid_, 30, 175), kLastRow);
    EXPECT_LT(cells, 50);
}

TEST_F(StringGridTest, MayBeDeletedByAnyOfItsEvents) {
    const auto destroy = [](TmyStringGrid* grid, auto&&...) { delete grid; };
    const std::function<void()> bindings[] = {
        [&] { grid_->OnRowSelected = destroy; }, [&] { grid_->OnCellChanged = destroy; },
        [&] { grid_->OnEditStart = destroy; },   [&] { grid_->OnCheckBox = destroy; },
        [&] { grid_->OnCellClick = destroy; },   [&] { grid_->OnDrawCell = destroy; }};
    for (const auto& bind : bindings) {
        Build({.columns = 2, .rows = 2});
        grid_->EditableColumns().Include(1);
        grid_->CheckBoxColumns().Include(1);
        const ControlRef grid(grid_);
        bind();
        Click(1, 1);
        EXPECT_TRUE(PumpUntil([&] { return !grid; }));
    }
}

}  // namespace
