#include "netmode/NxoEventLog.h"

#include "forms/FormLook.h"
#include "toolkit/TmyStringGrid.h"

namespace {

constexpr int kTimeColumn = 0;
constexpr int kTextColumn = 1;

std::string UtcTimeText() {
    SYSTEMTIME now;
    GetSystemTime(&now);
    TmyString text;
    text.Format("%d:%d:%d:%d", now.wHour, now.wMinute, now.wSecond, now.wMilliseconds);
    return text.CStr();
}

}  // namespace

NxoLogLine::NxoLogLine(std::string words) : time(UtcTimeText()), text(std::move(words)) {}

void NxoEventLog::Create(TmyControl* panel) {
    grid_ = new TmyStringGrid(panel, 5, 5, panel->GetWidth() - 10, panel->GetHeight() - 20, {.columns = 2});
    StyleStringGrid(grid_);
    grid_->SetColumnWidth(kTimeColumn, 80);
    grid_->SetColumnWidth(kTextColumn, panel->GetWidth() - 110);
    for (const int column : {kTimeColumn, kTextColumn}) {
        grid_->SetColumnAlign(column, Placement::MiddleLeft);
    }
}

void NxoEventLog::Append(const NxoLogLine& line) {
    const int row = grid_->InsertRow();
    grid_->SetCell(row, kTimeColumn, line.time);
    grid_->SetCell(row, kTextColumn, line.text);
    if (row > kKeptRows) {
        grid_->SetRowCount(kKeptRows);
    }
    grid_->SetCurrentCell(grid_->GetRowCount() - 1, kTimeColumn);
    grid_->ScrollToCurrent();
}

void NxoEventLog::Show(bool show) {
    grid_->Show(show);
}
