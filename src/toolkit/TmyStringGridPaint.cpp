// The grid's colours and its painting.
#include <algorithm>

#include "toolkit/Glyph.h"
#include "toolkit/TmyStringGrid.h"

namespace {

constexpr COLORREF kSelectionColor = 0xAA6666;
constexpr uint32_t kPaletteEntries = static_cast<uint32_t>(PaletteEntry::HeaderText) + 1;
constexpr int kTextMargin = 2;

void DrawCheckBox(HDC dc, RECT area, char state) {
    DrawFrameControl(dc, &area, DFC_BUTTON,
                     DFCS_BUTTONCHECK | (state & TmyStringGrid::kCheckedBit ? DFCS_CHECKED : 0) |
                         (state & TmyStringGrid::kPushedBit ? DFCS_PUSHED : 0) |
                         (state & TmyStringGrid::kGreyedBit ? DFCS_INACTIVE : 0));
}

void DrawCellText(const TmyGridCellDraw& draw, RECT area, const char* text) {
    UINT format = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX;
    if (Has(draw.placement, Placement::Left)) {
        area.left += kTextMargin;
    } else if (Has(draw.placement, Placement::Right)) {
        area.right -= kTextMargin;
        format |= DT_RIGHT;
    } else {
        format |= DT_CENTER;
    }
    const SavedDC saved(draw.dc);
    SelectObject(draw.dc, draw.font);
    SetTextColor(draw.dc, draw.textColor);
    SetBkMode(draw.dc, TRANSPARENT);
    DrawTextA(draw.dc, text, -1, &area, format);
}

}  // namespace

// ---- Look

void TmyStringGrid::AddPaletteEntries() {
    if (Palette().GetEntryCount() < kPaletteEntries) {
        const COLORREF selection = GetGridColor(PaletteEntry::Selection);
        Palette().MakePrivate();
        Palette().SetEntryCount(kPaletteEntries);
        Palette().SetEntry(PaletteEntry::Selection, selection);
        Palette().SetEntry(PaletteEntry::HeaderText, GetTextColor());
    }
}

// A style that the grid has been told to follow lacks the grid's own two entries.
COLORREF TmyStringGrid::GetGridColor(PaletteEntry entry) const {
    if (static_cast<uint32_t>(entry) < Palette().GetEntryCount()) {
        return GetPaletteEntry(entry);
    }
    return entry == PaletteEntry::Selection ? kSelectionColor : GetTextColor();
}

void TmyStringGrid::SetColor(PaletteEntry entry, uint32_t value) {
    if (entry >= PaletteEntry::Selection) {
        AddPaletteEntries();
    }
    TmyControl::SetColor(entry, value);
    if (entry == PaletteEntry::BorderWidth || entry == PaletteEntry::BorderStyle ||
        entry == PaletteEntry::All) {
        MeasureRows();
    }
}

void TmyStringGrid::SetPlain(bool plain) {
    plain_ = plain;
    Invalidate();
}

void TmyStringGrid::SetCellFrames(bool frames) {
    cellFrames_ = frames;
    Invalidate();
}

void TmyStringGrid::SetFocusFrame(bool frame) {
    focusFrame_ = frame;
    Invalidate();
}

// A cell that is scrolled out of the grid must not make its neighbours repaint.
void TmyStringGrid::InvalidateCell(int row, int column) {
    const RECT area = Area();
    RECT cell = CellRect({row, column});
    if (IntersectRect(&cell, &cell, &area)) {
        InvalidateRect(cell);
    }
}

void TmyStringGrid::InvalidateRow(int row) {
    const RECT cell = CellRect({row, 0});
    if (cell.bottom > 0 && cell.top < GetHeight()) {
        InvalidateRect(
            {0, std::max<LONG>(cell.top, 0), GetWidth(), std::min<LONG>(cell.bottom, GetHeight())});
    }
}

// ---- Painting

int TmyStringGrid::Paint(HDC dc) {
    const ControlRef self(this);
    const RECT body = BodyArea();
    RECT clip{};
    GetClipBox(dc, &clip);
    const GridCell first = CellAt(std::max(clip.left, body.left), std::max(clip.top, body.top), true);
    const GridCell last = CellAt(std::min(clip.right, body.right), std::min(clip.bottom, body.bottom), true);

    // Each cell is clipped out once it is painted, so the headers hide what has scrolled under them.
    const auto paintBlock = [&](GridCell from, GridCell to) {
        for (int row = from.row; self && row <= std::min(to.row, rowCount_ - 1); ++row) {
            for (int column = from.column; self && column <= to.column && HasColumn(column); ++column) {
                const RECT rect = CellRect({row, column});
                PaintCell(dc, {row, column});
                ExcludeClip(dc, rect);
            }
        }
    };
    {
        const SavedDC saved(dc);
        const GridCell corner{FirstBodyRow() - 1, FirstBodyColumn() - 1};
        const RECT besideBars{body.right, body.bottom, GetWidth(), GetHeight()};
        TmyFillRect(dc, besideBars, GetFaceColor());
        ExcludeClip(dc, besideBars);
        paintBlock({0, 0}, corner);
        paintBlock({0, first.column}, {corner.row, last.column});
        paintBlock({first.row, 0}, {last.row, corner.column});
        paintBlock(first, last);
        if (!self) {
            return 0;
        }
        TmyFillRect(dc, Area(), GetFaceColor());
    }
    return TmyControl::Paint(dc);
}

void TmyStringGrid::PaintCell(HDC dc, GridCell cell) {
    const ControlRef self(this);
    TmyGridCellDraw draw = DefaultDraw(dc, cell);
    OnDrawCell(this, draw);
    if (self && !draw.handled) {
        DrawCell(draw);
    }
}

TmyGridCellDraw TmyStringGrid::DefaultDraw(HDC dc, GridCell cell) const {
    TmyGridCellDraw draw{.dc = dc,
                         .column = cell.column,
                         .row = cell.row,
                         .rect = CellRect(cell),
                         .focusRect = cell == current_ && focusFrame_ && !plain_ && HasFocus(),
                         .checkBox = checkBoxColumns_.Contains(cell.column),
                         .background = GetFieldColor(),
                         .textColor = GetTextColor(),
                         .font = GetFont(),
                         .text = GetCell(cell.row, cell.column)};
    const bool selected = cell.row == selectedRow_ && !plain_;
    if (InBody(cell)) {
        const bool editable = editableColumns_.Contains(cell.column);
        if (cellFrames_) {
            draw.borderStyle = editable ? BorderStyle::Light : BorderStyle::ThinSunken;
        }
        draw.borderWidth = 1;
        draw.background = selected ? GetGridColor(PaletteEntry::Selection) : GetFieldColor();
    } else if (HasCell(cell)) {
        const bool pressed = cell.column == pressedHeader_ && headerLooksDown_ && !plain_;
        draw.borderStyle =
            (InHeaderRow(cell) ? pressed : selected) ? BorderStyle::Sunken : BorderStyle::Raised;
        draw.borderWidth = GetBorderWidth();
        draw.background = GetFaceColor();
        draw.textColor = GetGridColor(PaletteEntry::HeaderText);
    }
    if (HasColumn(cell.column)) {
        draw.placement = columns_[cell.column].placement;
    }
    if (!IsEnabled()) {
        draw.textColor = GetDisabledTextColor();
    }
    return draw;
}

void TmyStringGrid::DrawCell(const TmyGridCellDraw& draw) const {
    const GridCell cell{draw.row, draw.column};
    const char* text = draw.textOverride ? draw.textOverride : draw.text.CStr();
    RECT inside = draw.rect;
    DrawBorder(draw.dc, inside, {.style = draw.borderStyle, .width = draw.borderWidth});
    TmyFillRect(draw.dc, inside, draw.background);
    if (draw.focusRect) {
        DrawFocusRect(draw.dc, &inside);
    }
    if (draw.checkBox && InBody(cell)) {
        TmyInflateRect(inside, -GetBorderSize());
        DrawCheckBox(draw.dc, inside, text[0]);
        return;
    }
    if (InHeaderRow(cell) && cell.column == sortColumn_) {
        DrawSortMark(draw.dc, inside);
    }
    DrawCellText(draw, inside, text);
}

// Takes its room from the right of `textArea`.
void TmyStringGrid::DrawSortMark(HDC dc, RECT& textArea) const {
    const int size = (rowHeight_ - 2 * GetBorderSize()) / 2;
    textArea.right = std::max(textArea.right - (rowHeight_ - GetBorderSize()), textArea.left);
    TmyDrawGlyph(dc, {textArea.right, textArea.top + (HeightOf(textArea) - size) / 2}, size,
                 ascending_ ? Glyph::Up : Glyph::Down, GetGridColor(PaletteEntry::HeaderText));
}
