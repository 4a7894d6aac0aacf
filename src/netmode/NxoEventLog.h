// The event log of a networking dialog: its first line and the latest ones, each with its time.
#pragma once

#include <string>

#include "forms/UiQueue.h"

class TmyControl;
class TmyStringGrid;

struct NxoLogLine {
    // Any thread. Stamped with the present time.
    explicit NxoLogLine(std::string words);

    std::string time;  // UTC, as "9:5:3:7" with the milliseconds last
    std::string text;
};

class NxoEventLog {
public:
    static constexpr int kKeptRows = 50;
    // More lines than the log keeps need not wait for it.
    static constexpr UiQueue::Kind kWaitingLines{kKeptRows};

    // The grid fills the panel, and belongs to it.
    void Create(TmyControl* panel);
    void Append(const NxoLogLine& line);
    void Show(bool show);

private:
    TmyStringGrid* grid_ = nullptr;
};
