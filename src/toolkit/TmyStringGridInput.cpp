// The grid's selection, its in-place editor, and the mouse and keys that work them.
#include <algorithm>
#include <cstdlib>

#include "toolkit/TmyStringGrid.h"
#include "toolkit/Tmy_Edit.h"

namespace {

// The control messages that the grid posts to itself.
constexpr uint32_t kDeleteRetiredEditors = 0;
// On regaining the focus.
constexpr uint32_t kReapplyCurrentCell = 1;

// How near to a column's right edge the pointer grips it.
constexpr int kEdgeReach = 5;

}  // namespace

// ---- Selection

void TmyStringGrid::SelectRow(int row) {
    InvalidateRow(selectedRow_);
    selectedRow_ = HasRow(row) ? row : kNone;
    ScrollToRow(selectedRow_);
    InvalidateRow(selectedRow_);
    OnRowSelected(this);
}

void TmyStringGrid::SetRowSelect(bool rowSelect) {
    rowSelect_ = rowSelect;
    if (rowSelect) {
        SelectRow(current_.row);
    }
}

void TmyStringGrid::SetCurrentCell(int row, int column) {
    const GridCell cell{row, column};
    if (cell == current_ && editor_) {
        return;
    }
    const ControlRef self(this);
    CloseEditor(true);
    InvalidateCell(current_.row, current_.column);
    current_ = cell;
    InvalidateCell(row, column);
    if (rowSelect_) {
        SelectRow(row);
    }
    if (self) {
        ScrollToCurrent();
        OpenEditor();
    }
    if (self) {
        OnCellChanged(this);
    }
}

// ---- Editing

Tmy_Edit* TmyStringGrid::Editor() const {
    return editor_.Get();
}

void TmyStringGrid::OpenEditor() {
    if (editor_ || !InBody(current_) || !editableColumns_.Contains(current_.column) || !IsEnabled()) {
        return;
    }
    const ControlRef self(this);
    const RECT cell = CellRect(current_);
    auto* editor =
        new Tmy_Edit(this, cell.left, cell.top, WidthOf(cell), HeightOf(cell), Placement::MiddleLeft);
    // Its usual border would cut into the text of a low row.
    editor->SetBorderWidth(std::clamp((rowHeight_ - GetTextHeight()) / 2, 0, editor->GetBorderWidth()));
    editor->SetText(GetCell(current_.row, current_.column));
    const ControlRef offered(editor);
    OnEditStart(this, editor);
    if (!self) {
        return;
    }
    if (offered && offered.Get() != editor) {
        Retire(offered.Get());
    }
    if (!editor) {
        return;
    }
    editor_ = editor;
    PlaceEditor();
    editor->Show(true);
    editor->OnFocus = [this](TmyControl* sender, bool gained) {
        if (!gained && sender == editor_.Get()) {
            CloseEditor(true);
        }
    };
    editor->SetFocus();
}

void TmyStringGrid::PlaceEditor() {
    if (editor_) {
        const RECT body = BodyArea();
        RECT cell = CellRect(current_);
        IntersectRect(&cell, &cell, &body);
        editor_->SetBounds(cell.left, cell.top, WidthOf(cell), HeightOf(cell));
    }
}

// Fires no event. A hidden child gets no keys, so where the editor had the focus the grid now has it.
void TmyStringGrid::CloseEditor(bool keepText) {
    if (Tmy_Edit* editor = std::exchange(editor_, {}).Get()) {
        if (keepText) {
            SetCell(current_.row, current_.column, editor->GetText());
        }
        Retire(editor);
    }
}

void TmyStringGrid::Retire(Tmy_Edit* editor) {
    editor->Show(false);
    retiredEditors_.emplace_back(editor);
    PostControlMessage(this, kDeleteRetiredEditors, 0);
}

void TmyStringGrid::EndEdit(bool takeFocus) {
    const bool wasEditing = static_cast<bool>(editor_);
    CloseEditor(takeFocus);
    if (wasEditing && takeFocus && !HasFocus()) {
        SetFocus();
    }
}

void TmyStringGrid::ControlMessage(uint32_t code, WPARAM /*parameter*/) {
    if (code == kDeleteRetiredEditors) {
        for (const ControlRef<>& editor : std::exchange(retiredEditors_, {})) {
            if (editor) {
                editor->Delete();
            }
        }
    } else if (code == kReapplyCurrentCell && HasFocus()) {
        // Only while the focus is still here: the reopened editor would pull it back from where it has gone.
        SetCurrentCell(current_.row, current_.column);
    }
}

void TmyStringGrid::FocusChanged(bool gained) {
    InvalidateCell(current_.row, current_.column);
    // A press that brings the focus does its own work, which re-applying the current cell would undo: a
    // page of the scroll bar would jump back to the cell.
    if (gained && !isPressing_) {
        PostControlMessage(this, kReapplyCurrentCell, 0);
    }
    TmyControl::FocusChanged(gained);
}

void TmyStringGrid::EnabledChanged() {
    if (!IsEnabled()) {
        EndEdit(false);
    }
}

// ---- Keys

// An editor would otherwise keep the keyboard user in its cell for good.
void TmyStringGrid::KeyDownEvent(VirtualKey key, KeyFlags flags) {
    if (editor_ && (key == VK_RETURN || key == VK_ESCAPE)) {
        CloseEditor(key == VK_RETURN);
    } else if (editor_ && (key == VK_UP || key == VK_DOWN || key == VK_PRIOR || key == VK_NEXT)) {
        KeyDown(key, flags);
    } else {
        TmyControl::KeyDownEvent(key, flags);
    }
}

void TmyStringGrid::KeyDown(VirtualKey key, KeyFlags flags) {
    const ControlRef self(this);
    if (key == VK_SPACE) {
        SelectRow(current_.row);
        if (self) {
            ScrollToCurrent();
            ToggleCheckBox(current_);
        }
    } else if (const std::optional<GridCell> cell = CellForKey(key)) {
        SetCurrentCell(cell->row, cell->column);
    }
    if (self) {
        TmyControl::KeyDown(key, flags);
    }
}

std::optional<GridCell> TmyStringGrid::CellForKey(VirtualKey key) const {
    if (!HasCell({FirstBodyRow(), FirstBodyColumn()})) {
        return std::nullopt;
    }
    const int pageRows = static_cast<int>(verticalBar_->GetPage() / rowHeight_);
    GridCell cell = current_;
    switch (key) {
    case VK_UP:
    case VK_DOWN:
        cell.row += key == VK_UP ? -1 : 1;
        break;
    case VK_LEFT:
    case VK_RIGHT:
        cell.column += key == VK_LEFT ? -1 : 1;
        break;
    case VK_PRIOR:
    case VK_NEXT:
        cell.row += key == VK_PRIOR ? -pageRows : pageRows;
        break;
    case VK_HOME:
    case VK_END:
        cell.row = key == VK_HOME ? 0 : rowCount_;
        break;
    default:
        return std::nullopt;
    }
    return GridCell{std::clamp(cell.row, FirstBodyRow(), rowCount_ - 1),
                    std::clamp(cell.column, FirstBodyColumn(), GetColumnCount() - 1)};
}

// ---- Mouse

void TmyStringGrid::MouseEvent(const MouseInput& input) {
    const ControlRef self(this);
    const bool wasPressing = std::exchange(isPressing_, input.action == MouseAction::LeftDown);
    TmyControl::MouseEvent(input);
    if (self) {
        isPressing_ = wasPressing;
    }
}

void TmyStringGrid::LButtonDown(MouseKeys keys, int x, int y) {
    const ControlRef self(this);
    TmyControl::LButtonDown(keys, x, y);
    if (!self || !Contains({0, 0, BodyArea().right, BodyArea().bottom}, x, y)) {
        return;
    }
    const GridCell cell = CellAt(x, y);
    if (const int edge = ColumnEdgeAt(x, y); edge != kNone) {
        columnDrag_ = ColumnDrag{edge, GetColumnWidth(edge), x};
    } else if (InHeaderRow(cell)) {
        pressedHeader_ = cell.column;
        ShowHeaderDown(true);
    } else if (cell.row == kNone) {
        PressCell({});
    } else if (InHeaderColumn(cell)) {
        PressCell({cell.row, FirstBodyColumn()});
    } else if (InBody(cell)) {
        // Before the grid scrolls to the cell.
        const RECT rect = CellRect(cell);
        const bool onBox = std::abs(2 * x - rect.left - rect.right) <= rowHeight_;
        pressedCell_ = cell;
        PressCell(cell);
        if (self && onBox) {
            ToggleCheckBox(cell);
        }
    }
}

// A click selects the row also outside row-select mode.
void TmyStringGrid::PressCell(GridCell cell) {
    const ControlRef self(this);
    SetCurrentCell(cell.row, cell.column);
    if (self && !rowSelect_) {
        SelectRow(cell.row);
    }
}

void TmyStringGrid::ToggleCheckBox(GridCell cell) {
    if (InBody(cell) && checkBoxColumns_.Contains(cell.column)) {
        const bool checked = storeTexts_ && !(GetCell(cell.row, cell.column).CStr()[0] & kCheckedBit);
        SetCell(cell.row, cell.column, checked ? "!" : "");
        OnCheckBox(this, cell.row, cell.column, checked);
    }
}

void TmyStringGrid::ShowHeaderDown(bool down) {
    if (std::exchange(headerLooksDown_, down) != down) {
        InvalidateCell(0, pressedHeader_);
    }
}

void TmyStringGrid::MouseMove(MouseKeys keys, int x, int y) {
    const ControlRef self(this);
    TmyControl::MouseMove(keys, x, y);
    if (!self) {
        return;
    }
    if (pressedHeader_ != kNone) {
        ShowHeaderDown(CellAt(x, y) == GridCell{0, pressedHeader_});
    } else if (columnDrag_ && (keys & MK_LBUTTON)) {
        DragColumn(x);
    } else {
        SetCursor(ColumnEdgeAt(x, y) != kNone ? LoadCursor(nullptr, IDC_SIZEWE) : nullptr);
    }
}

int TmyStringGrid::ColumnEdgeAt(int x, int y) const {
    if (!columnsResizable_ || y < 0 || y >= rowHeight_) {
        return kNone;
    }
    const bool atHeaderColumn = headerColumn_ && x <= GetColumnWidth(0) + kEdgeReach;
    int fromEdge = atHeaderColumn ? x : x + ScrollX();
    for (int column = 0; column < GetColumnCount(); ++column) {
        fromEdge -= columns_[column].width;
        if (std::abs(fromEdge) <= kEdgeReach) {
            return column;
        }
    }
    return kNone;
}

void TmyStringGrid::DragColumn(int x) {
    const auto [column, startWidth, startX] = *columnDrag_;
    const int leftmost = column == 0 ? 0 : BodyArea().left;
    SetColumnWidth(column, startWidth + std::max(x, leftmost) - startX);
}

void TmyStringGrid::LButtonUp(MouseKeys keys, int x, int y) {
    const ControlRef self(this);
    const GridCell cell = CellAt(x, y);
    const bool onPressedCell = HasCell(cell) && cell == pressedCell_;
    const bool onPressedHeader = HasCell(cell) && cell == GridCell{0, pressedHeader_};
    CaptureLost();
    if (onPressedCell) {
        OnCellClick(this, cell.row, cell.column);
    } else if (onPressedHeader) {
        HeaderClicked(cell.column);
    }
    if (self) {
        TmyControl::LButtonUp(keys, x, y);
    }
}

void TmyStringGrid::CaptureLost() {
    ShowHeaderDown(false);
    pressedHeader_ = kNone;
    pressedCell_ = {};
    columnDrag_.reset();
}

void TmyStringGrid::DoubleClick(int x, int y) {
    if (!InHeaderRow(CellAt(x, y))) {
        TmyControl::DoubleClick(x, y);
    }
}

void TmyStringGrid::MouseWheel(int steps, MouseKeys /*keys*/, TmyControl* /*origin*/) {
    verticalBar_->SetPosition((verticalBar_->GetPosition() / rowHeight_ - steps) * rowHeight_);
}
