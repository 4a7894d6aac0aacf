// The pop-up list of combo boxes and integer edits. Its rows slide under a highlight band, by dragging,
// flinging, the wheel or the keys, and each row that comes under the band is reported at once.
//
//     list_.Reset(new TmyFloatingSelection(this, x, y, width, height, rowCount));
//     list_->OnRowReached = [this](TmyControl*, int row) { SetItemIndex(row); };
//     list_->Popup(index, Placement::Center);
#pragma once

#include "foundation/TmyStringList.h"
#include "toolkit/FloatingWindow.h"

class TmyFloatingSelection : public FloatingWindow {
public:
    static constexpr int kNoRow = -1;

    // In screen coordinates. Popup takes less height when the rows need less.
    TmyFloatingSelection(TmyControl* owner, int x, int y, int width, int height, int rowCount);

    // A row shows its item, or else what OnRowText makes of its number. The list is not owned.
    void SetItems(const TmyStringList* items) { items_ = items; }

    // Opens with `firstRow`, which may be kNoRow, as the current one; that is not reported.
    void Popup(int firstRow, Placement placement);
    // In pixels from the top of the first row.
    void ScrollTo(int offset);

    int CurrentRow() const { return currentRow_; }
    int RowHeight() const { return rowHeight_; }
    TmyString RowText(int row);

    void MouseWheel(int steps, MouseKeys keys, TmyControl* origin) override;

    TmyEvent<void(TmyFloatingSelection* sender, int row, TmyString& text)> OnRowText;
    TmyEvent<void(TmyControl* owner, int row)> OnRowReached;
    // Just before it deletes itself. Not when it is deleted from outside.
    TmyEvent<void(TmyFloatingSelection* sender)> OnClosed;

protected:
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    int Paint(HDC dc) override;
    void LButtonDown(MouseKeys keys, int x, int y) override;
    void LButtonUp(MouseKeys keys, int x, int y) override;
    void MouseMove(MouseKeys keys, int x, int y) override;
    void CaptureLost() override { drag_.reset(); }
    void KeyDown(VirtualKey key, KeyFlags flags) override;
    void Timer(TimerId id) override;

private:
    struct Drag {
        DWORD pressMs;
        int pressY;
        int lastY;
    };

    void MeasureRows();
    void FitHeight();
    void KeepOnMonitor();
    int InsideHeight() const;
    int RowsHeight() const;
    int MaxOffset() const;

    void CenterOn(int row);
    void MoveBand(int y);
    void ReportRowUnderBand();
    void StartFling();
    void StopFling();
    void Fling();

    void PaintRow(HDC dc, const RECT& cell, const TmyString& text, bool isCurrent) const;

    int rowCount_;
    const TmyStringList* items_ = nullptr;
    Placement placement_ = Placement::Center;

    UniqueFont currentRowFont_;
    int rowHeight_ = 1;
    int currentRowHeight_ = 1;

    int currentRow_ = kNoRow;
    int bandY_ = 0;  // from the top of the inside; the row at this height is the current one
    int offset_ = 0;

    std::optional<Drag> drag_;
    int velocity_ = 0;  // pixels per tick
    int ticksAtVelocity_ = 0;
};
