// A bar that shows a position within a range, with the percentage written across it.
#pragma once

#include "toolkit/TmyPanel.h"

class TmyProgressBar : public TmyPanel {
public:
    // The range is 0 to 100 at first. The name is not shown.
    TmyProgressBar(const TmyString& name, HWND parentWindow, int x, int y, int width, int height,
                   DWORD style = WS_CHILD | WS_VISIBLE, DWORD extendedStyle = 0);

    // With the minimum above the maximum the bar fills from the right. An empty range shows an empty bar.
    void SetRange(int64_t minimum, int64_t maximum);
    void SetPosition(int64_t position);
    int64_t GetPosition() const { return position_; }
    // As it is written on the bar: 0 to 100, rounded down.
    int GetPercent() const { return ShareOf(100); }

    // The colour of the text over the filled part. None: the text colour.
    void SetBarColor(std::optional<COLORREF> color);
    void SetShowText(bool show);

protected:
    int Paint(HDC dc) override;

private:
    int ShareOf(int whole) const;

    int64_t minimum_ = 0;
    int64_t maximum_ = 100;
    int64_t position_ = 0;
    std::optional<COLORREF> barTextColor_;
    bool showText_ = true;
};
