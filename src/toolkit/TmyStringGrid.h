// A windowless table. It either stores its texts, or only counts rows and has its owner supply the cells
// through OnDrawCell. The header row and the header column, where it has them, are row 0 and column 0.
#pragma once

#include "foundation/TmySet.h"
#include "foundation/TmyStringList.h"
#include "toolkit/Tmy_ScrollBar.h"

class Tmy_Edit;

struct GridOptions {
    int columns = 1;
    int rows = 0;
    int columnWidth = 64;
    bool headerColumn = false;
    bool headerRow = false;
    bool cellFrames = false;
    bool storeTexts = true;
};

struct GridCell {
    static constexpr int kNone = -1;

    int row = kNone;
    int column = kNone;

    bool operator==(const GridCell&) const = default;
};

// How a cell is about to be drawn. OnDrawCell may change any of it.
struct TmyGridCellDraw {
    HDC dc;
    int column;
    int row;
    bool handled = false;  // the handler has drawn the cell itself
    BorderStyle borderStyle = BorderStyle::None;
    int borderWidth = 0;
    RECT rect{};
    bool focusRect = false;
    bool checkBox = false;
    Placement placement = Placement::Center;
    COLORREF background = 0;
    COLORREF textColor = 0;
    HFONT font = nullptr;
    TmyString text{};
    const char* textOverride = nullptr;
};

class TmyStringGrid : public TmyControl {
public:
    static constexpr int kNone = GridCell::kNone;
    static constexpr int kMaxColumns = 1024;
    static constexpr int kMaxColumnWidth = 1'000'000;

    // A check-box cell keeps its state in these bits of its text's first character.
    static constexpr char kCheckedBit = 1;
    static constexpr char kPushedBit = 2;
    static constexpr char kGreyedBit = 4;

    TmyStringGrid(TmyControl* parent, int x, int y, int width, int height, const GridOptions& options);

    // ---- Rows and cells. The counts include the headers.

    virtual void SetSize(int rows, int columns);
    // Drops stored rows from row 1 on, which in a log are the oldest. 0 also drops the header and the
    // columns.
    void SetRowCount(int count);
    int GetRowCount() const { return rowCount_; }
    int GetColumnCount() const { return static_cast<int>(columns_.size()); }
    // kNone appends. Returns the index of the last row.
    int InsertRow(int index = kNone, const TmyStringList* texts = nullptr);
    // Selects the last row if the selection is left beyond it, or if there was none.
    virtual void DeleteRow(int row);
    virtual void SwapRows(int first, int second);
    // False outside the grid.
    virtual bool SetCell(int row, int column, const TmyString& text);
    TmyString GetCell(int row, int column) const;
    // A value that travels with a stored row.
    virtual void SetRowData(int row, intptr_t value);
    intptr_t GetRowData(int row) const;

    // ---- Columns

    virtual bool SetColumnWidth(int column, int width);
    int GetColumnWidth(int column) const { return HasColumn(column) ? columns_[column].width : 0; }
    void SetMinColumnWidth(int width) { minColumnWidth_ = width; }
    virtual void SetColumnAlign(int column, Placement placement);
    virtual void SetColumnsResizable(bool resizable) { columnsResizable_ = resizable; }
    // In place of the horizontal scroll bar.
    virtual void SetLastColumnFills(bool fills);
    TmySet& EditableColumns() { return editableColumns_; }
    TmySet& CheckBoxColumns() { return checkBoxColumns_; }

    // ---- Sorting

    // Whether a click on a header sorts.
    void SetSortingEnabled(bool enabled) { sortingEnabled_ = enabled; }
    virtual void SetSortColumn(int column);
    virtual void SetSortOrder(bool ascending);
    virtual void Sort(int lastRow, int firstRow);

    // ---- Selection and editing

    virtual void SelectRow(int row);
    int GetSelectedRow() const { return selectedRow_; }
    // Opens an editor in an editable column.
    virtual void SetCurrentCell(int row, int column);
    GridCell GetCurrentCell() const { return current_; }
    // Whether the selection follows the current cell.
    virtual void SetRowSelect(bool rowSelect);
    virtual void ScrollToCurrent();
    // With `takeFocus` the text is stored and the grid gets the focus; without, the text is dropped.
    virtual void EndEdit(bool takeFocus);
    // Null while no cell is being edited.
    Tmy_Edit* Editor() const;

    // ---- Look and geometry

    // A plain grid shows no selection, focus or pressed header.
    virtual void SetPlain(bool plain);
    virtual void SetCellFrames(bool frames);
    virtual void SetFocusFrame(bool frame);
    void SetFont(HFONT font) override;
    // Also takes PaletteEntry::Selection and PaletteEntry::HeaderText.
    void SetColor(PaletteEntry entry, uint32_t value) override;
    virtual void InvalidateCell(int row, int column);

    Tmy_ScrollBar* HorizontalBar() const { return horizontalBar_; }
    Tmy_ScrollBar* VerticalBar() const { return verticalBar_; }
    int GetRowHeight() const { return rowHeight_; }
    // Unscrolled.
    int ColumnLeft(int column) const;
    // As scrolled. Empty outside the grid.
    RECT CellRect(GridCell cell) const;
    // A row or column beyond the grid is kNone, unless `allowOutside`.
    GridCell CellAt(int x, int y, bool allowOutside = false) const;

    void MouseWheel(int steps, MouseKeys keys, TmyControl* origin) override;
    void KeyDownEvent(VirtualKey key, KeyFlags flags) override;

    // ---- Events

    TmyEvent<void(TmyStringGrid* grid)> OnCellChanged;  // another cell is current
    TmyEvent<void(TmyStringGrid* grid)> OnRowSelected;
    TmyEvent<void(TmyStringGrid* grid, TmyGridCellDraw& draw)> OnDrawCell;
    TmyEvent<void(TmyStringGrid* grid, int row, int column)> OnCellClick;
    TmyEvent<void(TmyStringGrid* grid, int column)> OnHeaderClick;
    TmyEvent<void(TmyStringGrid* grid, int column, int& width)> OnColumnWidth;  // before it is applied
    TmyEvent<void(TmyStringGrid* grid, int column)> OnColumnResized;
    // Never checked in a grid without texts.
    TmyEvent<void(TmyStringGrid* grid, int row, int column, bool checked)> OnCheckBox;
    // The handler may put another child of the grid in the editor's place, or null for no editing.
    TmyEvent<void(TmyStringGrid* grid, Tmy_Edit*& editor)> OnEditStart;

protected:
    int Paint(HDC dc) override;
    void MouseEvent(const MouseInput& input) override;
    void LButtonDown(MouseKeys keys, int x, int y) override;
    void LButtonUp(MouseKeys keys, int x, int y) override;
    void MouseMove(MouseKeys keys, int x, int y) override;
    void DoubleClick(int x, int y) override;
    void CaptureLost() override;
    void KeyDown(VirtualKey key, KeyFlags flags) override;
    void FocusChanged(bool gained) override;
    void Resized() override;
    void EnabledChanged() override;
    void ControlMessage(uint32_t code, WPARAM parameter) override;

    virtual void PaintCell(HDC dc, GridCell cell);
    virtual void HeaderClicked(int column);
    virtual void UpdateScrollRanges();
    virtual void ScrollChanged();

private:
    struct Column {
        int width;
        Placement placement = Placement::Center;
    };

    struct ColumnDrag {
        int column;
        int startWidth;
        int startX;
    };

    bool HasRow(int row) const { return row >= 0 && row < rowCount_; }
    bool HasColumn(int column) const { return column >= 0 && column < GetColumnCount(); }
    bool HasCell(GridCell cell) const { return HasRow(cell.row) && HasColumn(cell.column); }
    int FirstBodyRow() const { return headerRow_ ? 1 : 0; }
    int LastBodyRow() const { return rowCount_ > FirstBodyRow() ? rowCount_ - 1 : kNone; }
    int FirstBodyColumn() const { return headerColumn_ ? 1 : 0; }
    bool InHeaderRow(GridCell cell) const { return headerRow_ && cell.row == 0; }
    bool InHeaderColumn(GridCell cell) const { return headerColumn_ && cell.column == 0; }
    bool InBody(GridCell cell) const { return HasCell(cell) && !InHeaderRow(cell) && !InHeaderColumn(cell); }

    // Contents
    void ResizeStoredRows();
    void RowsChanged(bool selectLastRow);
    int NarrowestColumn() const;
    void FillLastColumn(int yieldingColumn);

    // Geometry
    RECT BodyArea() const;
    int ScrollX() const { return static_cast<int>(horizontalBar_->GetPosition()); }
    void MeasureRows();
    void LayOutBars();
    void ScrollToRow(int row);
    void ScrollToColumn(int column);
    void InvalidateRow(int row);

    // Painting
    void AddPaletteEntries();
    COLORREF GetGridColor(PaletteEntry entry) const;
    TmyGridCellDraw DefaultDraw(HDC dc, GridCell cell) const;
    void DrawCell(const TmyGridCellDraw& draw) const;
    void DrawSortMark(HDC dc, RECT& textArea) const;

    // Mouse and keys
    void PressCell(GridCell cell);
    void ToggleCheckBox(GridCell cell);
    void ShowHeaderDown(bool down);
    int ColumnEdgeAt(int x, int y) const;
    void DragColumn(int x);
    std::optional<GridCell> CellForKey(VirtualKey key) const;

    // Editing
    void OpenEditor();
    void PlaceEditor();
    void Retire(Tmy_Edit* editor);
    void CloseEditor(bool keepText);

    const bool headerColumn_;
    const bool headerRow_;
    const bool storeTexts_;
    const int defaultColumnWidth_;
    Tmy_ScrollBar* const horizontalBar_;
    Tmy_ScrollBar* const verticalBar_;

    TmyTypeList<TmyStringList> rows_;  // empty unless texts are stored
    int rowCount_ = 0;
    int rowHeight_ = 1;
    std::vector<Column> columns_;
    int minColumnWidth_;
    TmySet editableColumns_{kMaxColumns};
    TmySet checkBoxColumns_{kMaxColumns};

    bool cellFrames_;
    bool focusFrame_ = true;
    bool plain_ = false;
    bool rowSelect_ = true;
    bool columnsResizable_ = false;
    bool lastColumnFills_ = false;
    bool sortingEnabled_ = false;

    int sortColumn_ = kNone;
    bool ascending_ = true;
    GridCell current_;
    int selectedRow_ = kNone;

    GridCell pressedCell_;
    int pressedHeader_ = kNone;
    bool headerLooksDown_ = false;
    std::optional<ColumnDrag> columnDrag_;
    // A left press is on its way to the grid or to one of its children.
    bool isPressing_ = false;

    ControlRef<Tmy_Edit> editor_;
    // Hidden, and waiting to be deleted outside their own events.
    std::vector<ControlRef<>> retiredEditors_;
};
