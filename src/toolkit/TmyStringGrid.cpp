// The grid's contents, its geometry and its scrolling.
#include "toolkit/TmyStringGrid.h"

#include <algorithm>

#include "foundation/TmyQuickSort.h"
#include "toolkit/Scaling.h"

namespace {

// A column that reaches this near to the far side fills the view already, and is not scrolled.
constexpr int kScrollSlack = 10;

Tmy_ScrollBar* NewBar(TmyStringGrid* grid, ScrollAxis axis) {
    constexpr int kSize = Tmy_ScrollBar::kUsualThickness;
    auto* bar = new Tmy_ScrollBar(grid, axis, 0, 0, kSize, kSize);
    bar->SetTabStop(false);
    return bar;
}

}  // namespace

TmyStringGrid::TmyStringGrid(TmyControl* parent, int x, int y, int width, int height,
                             const GridOptions& options)
    : TmyControl(parent, x, y, width, height),
      headerColumn_(options.headerColumn),
      headerRow_(options.headerRow),
      storeTexts_(options.storeTexts),
      defaultColumnWidth_(std::clamp(options.columnWidth, 0, kMaxColumnWidth)),
      horizontalBar_(NewBar(this, ScrollAxis::Horizontal)),
      verticalBar_(NewBar(this, ScrollAxis::Vertical)),
      minColumnWidth_(2 * GetBorderSize()),
      cellFrames_(options.cellFrames) {
    TmyRegisterType(this, TypeId::StringGrid, "StringGrid");
    SetTabStop(true);
    horizontalBar_->OnChange = [this](Tmy_ScrollBar*) { ScrollChanged(); };
    verticalBar_->OnChange = [this](Tmy_ScrollBar*) { ScrollChanged(); };
    AddPaletteEntries();
    // Needed before SetSize, which ranges the bars by it, and at least 1, as CellAt divides by it.
    rowHeight_ = std::max<int>(MeasureText(TmyString("abiyqtlexW10")).cy + 2 * GetBorderSize(), 1);
    TmyStringGrid::SetSize(options.rows, options.columns);
    LayOutBars();
}

// ---- Rows and cells. An editor is closed before rows move, or its text would end up in another row.

void TmyStringGrid::SetSize(int rows, int columns) {
    CloseEditor(true);
    // The header row and column survive a size of 0, and columns that remain keep their widths.
    rowCount_ = std::max(rows, FirstBodyRow());
    columns_.resize(std::clamp(columns, FirstBodyColumn(), kMaxColumns), {defaultColumnWidth_});
    ResizeStoredRows();
    RowsChanged(selectedRow_ >= rowCount_);
}

// Upholds what SetCell relies on: with stored texts, rows_ has a list for each row and the list a
// text for each column. The loops fill up whatever SetCount leaves short.
void TmyStringGrid::ResizeStoredRows() {
    if (!storeTexts_) {
        return;
    }
    rows_.SetCount(rowCount_);
    while (std::cmp_less(rows_.Count(), rowCount_)) {
        rows_.Insert(new TmyStringList);
    }
    for (TmyStringList* row : rows_.Items()) {
        row->SetCount(GetColumnCount());
        while (row->Count() < columns_.size()) {
            row->Add({});
        }
    }
}

void TmyStringGrid::SetRowCount(int count) {
    CloseEditor(true);
    count = std::max(count, 0);
    const bool deletes = storeTexts_ && count > 0 && count < rowCount_;
    while (deletes && std::cmp_greater(rows_.Count(), count)) {
        // Going from 5 rows to 3 removes index 1 twice, which leaves the former rows 0, 3 and 4.
        rows_.Remove(1);
    }
    if (count == 0) {
        columns_.clear();
    }
    rowCount_ = count;
    ResizeStoredRows();
    RowsChanged(selectedRow_ >= rowCount_ || (deletes && selectedRow_ == kNone));
}

int TmyStringGrid::InsertRow(int index, const TmyStringList* texts) {
    // Appending moves no row, so an open editor may stay.
    if (index != kNone) {
        CloseEditor(true);
    }
    if (storeTexts_) {
        auto row = std::make_unique<TmyStringList>(GetColumnCount());
        for (int column = 0; column < GetColumnCount(); ++column) {
            row->Add(texts ? texts->Get(column) : TmyString());
        }
        rows_.Insert(row.release(), index < 0 ? TmyList::kAppend : index);
    }
    ++rowCount_;
    UpdateScrollRanges();
    return rowCount_ - 1;
}

void TmyStringGrid::DeleteRow(int row) {
    if (!HasRow(row)) {
        return;
    }
    CloseEditor(true);
    rows_.Remove(row);
    --rowCount_;
    // Comes before RowsChanged, which would send a current row past the end to the first body row
    // instead. With 5 rows and row 4 current, deleting one makes row 3 current.
    if (current_.row >= rowCount_) {
        current_.row = LastBodyRow();
    }
    RowsChanged(!HasRow(selectedRow_));
}

void TmyStringGrid::RowsChanged(bool selectLastRow) {
    if (current_.row >= rowCount_) {
        current_.row = FirstBodyRow();
    }
    if (current_.column >= GetColumnCount()) {
        current_.column = FirstBodyColumn();
    }
    UpdateScrollRanges();
    if (selectLastRow) {
        SelectRow(LastBodyRow());
    }
}

// Swaps the pointers and not the texts, so that the value from SetRowData moves along with its
// row.
void TmyStringGrid::SwapRows(int first, int second) {
    if (storeTexts_ && HasRow(first) && HasRow(second)) {
        CloseEditor(true);
        std::swap(rows_.Pointers()[first], rows_.Pointers()[second]);
        InvalidateRow(first);
        InvalidateRow(second);
    }
}

bool TmyStringGrid::SetCell(int row, int column, const TmyString& text) {
    if (!HasCell({row, column})) {
        return false;
    }
    // Without stored texts the owner supplies the cell as it is drawn, and a repaint is enough.
    if (storeTexts_) {
        *rows_.Item(row)->Item(column) = text;
    }
    InvalidateCell(row, column);
    return true;
}

TmyString TmyStringGrid::GetCell(int row, int column) const {
    const TmyStringList* texts = rows_.Item(row);
    return texts ? texts->Get(column) : TmyString();
}

void TmyStringGrid::SetRowData(int row, intptr_t value) {
    if (TmyStringList* texts = rows_.Item(row)) {
        texts->SetUserWord(value);
    }
}

intptr_t TmyStringGrid::GetRowData(int row) const {
    const TmyStringList* texts = rows_.Item(row);
    return texts ? texts->UserWord() : 0;
}

// ---- Columns

int TmyStringGrid::NarrowestColumn() const {
    return std::max(2 * GetBorderSize(), minColumnWidth_);
}

// The width is checked twice because the OnColumnWidth handler gets it by reference, and may also
// change the columns or delete the grid; hence `self` is tested before any member is used. Too
// small a width is raised, and one above kMaxColumnWidth is refused. OnColumnResized comes last,
// after the widths and the bars agree again.
bool TmyStringGrid::SetColumnWidth(int column, int width) {
    const auto isAcceptable = [&] {
        width = std::max(width, NarrowestColumn());
        return HasColumn(column) && width <= kMaxColumnWidth;
    };
    const ControlRef self(this);
    if (!isAcceptable()) {
        return false;
    }
    OnColumnWidth(this, column, width);
    if (!self || !isAcceptable()) {
        return false;
    }
    if (std::exchange(columns_[column].width, width) != width) {
        if (lastColumnFills_ && column != GetColumnCount() - 1) {
            FillLastColumn(column);
        }
        UpdateScrollRanges();
        OnColumnResized(this, column);
    }
    return true;
}

// Where the others leave the last column less than nothing, `yieldingColumn` gives up the excess.
void TmyStringGrid::FillLastColumn(int yieldingColumn) {
    if (columns_.empty()) {
        return;
    }
    // With the body ending at 300 and the other columns 200 and 150 wide, the rest is -50: the
    // last column gets 0, and the second, if it yields, shrinks to 100.
    const int rest = BodyArea().right - ColumnLeft(GetColumnCount() - 1);
    columns_.back().width = std::max(rest, 0);
    if (rest < 0 && HasColumn(yieldingColumn)) {
        columns_[yieldingColumn].width = std::max(columns_[yieldingColumn].width + rest, 0);
    }
}

void TmyStringGrid::SetLastColumnFills(bool fills) {
    if (std::exchange(lastColumnFills_, fills) != fills) {
        // The bar gets height 0 because BodyArea subtracts its height, so the cells gain the
        // strip.
        horizontalBar_->Resize(horizontalBar_->GetWidth(), fills ? 0 : Tmy_ScrollBar::kUsualThickness);
        LayOutBars();
    }
}

void TmyStringGrid::SetColumnAlign(int column, Placement placement) {
    if (HasColumn(column)) {
        columns_[column].placement = placement;
        Invalidate();
    }
}

// ---- Sorting

void TmyStringGrid::SetSortColumn(int column) {
    InvalidateCell(0, std::exchange(sortColumn_, column));
    InvalidateCell(0, column);
}

void TmyStringGrid::SetSortOrder(bool ascending) {
    ascending_ = ascending;
    InvalidateCell(0, sortColumn_);
}

// Takes the last row before the first. A grid with nothing but its header row has no `firstRow`
// when called from HeaderClicked, and is left alone.
void TmyStringGrid::Sort(int lastRow, int firstRow) {
    if (!storeTexts_ || !HasRow(firstRow) || !HasRow(lastRow) || !HasColumn(sortColumn_)) {
        return;
    }
    CloseEditor(true);
    TmyQuickSort([this](int a, int b) { return GetCell(a, sortColumn_) > GetCell(b, sortColumn_); },
                 [this](int a, int b) { SwapRows(a, b); }, lastRow, firstRow, ascending_);
}

void TmyStringGrid::HeaderClicked(int column) {
    if (sortingEnabled_) {
        // Must precede SetSortColumn, as it compares with the old sort column. With column 2
        // ascending, a click on 2 turns it descending, while a click on 3 starts ascending.
        SetSortOrder(column != sortColumn_ || !ascending_);
        SetSortColumn(column);
        Sort(rowCount_ - 1, FirstBodyRow());
    }
    OnHeaderClick(this, column);
}

// ---- Geometry

// What the headers and the scroll bars leave for the cells that scroll.
RECT TmyStringGrid::BodyArea() const {
    return {ColumnLeft(FirstBodyColumn()), FirstBodyRow() * rowHeight_, GetWidth() - verticalBar_->GetWidth(),
            GetHeight() - horizontalBar_->GetHeight()};
}

int TmyStringGrid::ColumnLeft(int column) const {
    int left = 0;
    for (int before = 0; before < std::min(column, GetColumnCount()); ++before) {
        left += columns_[before].width;
    }
    return left;
}

RECT TmyStringGrid::CellRect(GridCell cell) const {
    if (!HasCell(cell)) {
        return {};
    }
    const int left = ColumnLeft(cell.column) - (InHeaderColumn(cell) ? 0 : ScrollX());
    // In 64 bits, since a row's offset can exceed an int before the scroll position is taken off.
    // At row height 20 and position 50, row 2 lands at -10 and would reach into a header row, so
    // it moves to -30.
    int64_t top = int64_t{cell.row} * rowHeight_ - (InHeaderRow(cell) ? 0 : verticalBar_->GetPosition());
    if (headerRow_ && top < 0) {
        top -= rowHeight_;  // clear of the header, which hides all of it
    }
    return RectAt(left, ToPixel(static_cast<double>(top)), columns_[cell.column].width, rowHeight_);
}

// The scrolled height includes the header row, so no offset is taken off: at row height 20 and
// position 50, y = 35 gives 85 / 20 = row 4. A negative coordinate stays kNone. Past the last
// column the walk ends at the column count, which `allowOutside` passes on.
GridCell TmyStringGrid::CellAt(int x, int y, bool allowOutside) const {
    const RECT body = BodyArea();
    GridCell cell;
    if (y >= 0) {
        cell.row = y < body.top ? 0 : static_cast<int>((y + verticalBar_->GetPosition()) / rowHeight_);
    }
    if (x >= 0) {
        cell.column = 0;
        int rest = x < body.left ? x : x + ScrollX();
        while (HasColumn(cell.column) && rest >= columns_[cell.column].width) {
            rest -= columns_[cell.column++].width;
        }
    }
    if (!allowOutside) {
        cell = {HasRow(cell.row) ? cell.row : kNone, HasColumn(cell.column) ? cell.column : kNone};
    }
    return cell;
}

void TmyStringGrid::SetFont(HFONT font) {
    TmyControl::SetFont(font);
    MeasureRows();
}

void TmyStringGrid::MeasureRows() {
    const int margin = headerRow_ ? 2 * GetBorderSize() : cellFrames_ ? 2 : 0;
    rowHeight_ = std::max<int>(MeasureText("abcdexW10").cy + margin, 1);
    UpdateScrollRanges();
}

void TmyStringGrid::Resized() {
    LayOutBars();
    TmyControl::Resized();
}

void TmyStringGrid::LayOutBars() {
    const RECT body = BodyArea();
    horizontalBar_->SetBounds(0, body.bottom, body.right, horizontalBar_->GetHeight());
    verticalBar_->SetBounds(body.right, 0, verticalBar_->GetWidth(), body.bottom);
    // Settles the widths before the bars are ranged by their sum.
    if (lastColumnFills_) {
        FillLastColumn(kNone);
    }
    UpdateScrollRanges();
}

// ---- Scrolling

void TmyStringGrid::UpdateScrollRanges() {
    const RECT body = BodyArea();
    // Both the range and the page include the headers, so they cancel out. 100 rows of 20 make
    // 2000, and with the body ending at 400 the last row sits at the bottom at position 1600.
    horizontalBar_->SetAll(0, ColumnLeft(GetColumnCount()), body.right, horizontalBar_->GetPosition());
    verticalBar_->SetAll(0, int64_t{rowCount_} * rowHeight_, body.bottom, verticalBar_->GetPosition());
    // The bars count pixels, and an arrow that moved by one would seem to do nothing.
    horizontalBar_->SetLineStep(rowHeight_);
    verticalBar_->SetLineStep(rowHeight_);
    ScrollChanged();
}

void TmyStringGrid::ScrollChanged() {
    Invalidate();
    // An open editor has to follow its cell when the cells move.
    PlaceEditor();
}

void TmyStringGrid::ScrollToCurrent() {
    if (HasCell(current_)) {
        ScrollToRow(current_.row);
        ScrollToColumn(current_.column);
    }
}

void TmyStringGrid::ScrollToRow(int row) {
    if (row < FirstBodyRow()) {
        return;
    }
    const RECT body = BodyArea();
    const int64_t top = int64_t{row} * rowHeight_;
    // Scrolls down just far enough to show the row's bottom, then limits that so its top clears
    // the header. With row height 20 and a body from 20 to 400, row 30 starts at 600: from
    // position 0 the bar goes to 220, from 700 back to 580. The limit comes last, so a row taller
    // than the body shows its top.
    const int64_t showingBottom = std::max(verticalBar_->GetPosition(), top + rowHeight_ - body.bottom);
    verticalBar_->SetPosition(std::min(showingBottom, top - body.top));
}

void TmyStringGrid::ScrollToColumn(int column) {
    if (column < FirstBodyColumn()) {
        return;
    }
    const RECT body = BodyArea();
    const int left = ColumnLeft(column) - ScrollX();
    const int right = left + GetColumnWidth(column);
    // With a body from 0 to 300, a column at 250 to 330 scrolls by 30 and then ends at 300. Having
    // its right edge there, it fails the second test, so a column wider than the view does not
    // jump back on the next call.
    if (right > body.right && left > body.left + kScrollSlack) {
        horizontalBar_->SetPosition(ScrollX() + right - body.right);
    } else if (left < body.left && right < body.right - kScrollSlack) {
        horizontalBar_->SetPosition(ScrollX() + left - body.left);
    }
}
