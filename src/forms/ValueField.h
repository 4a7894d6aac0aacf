// A caption and a framed value beside it. The two labels belong to the parent control.
#pragma once

#include <array>
#include <string>

#include "toolkit/Tmy_Label.h"

inline constexpr int kFirstValueRowY = 9;

// The right edges of a wide panel's four columns of values, so that the panels line up.
constexpr std::array<int, 4> ValueColumns(int panelWidth) {
    const int quarter = (panelWidth - 5) / 4;
    return {quarter + 25, 2 * quarter - 5, 3 * quarter + 10, panelWidth - 5};
}

class ValueField {
public:
    static constexpr int kHeight = 20;

    // The pixels that a character is given.
    enum class Pitch { Compact = 8, Wide = 10 };

    // The value ends at rightX and starts as dashes.
    void Create(int rowY, const TmyString& caption, TmyControl* parent, int rightX, int characters,
                Pitch pitch = Pitch::Compact);

    void SetText(const TmyString& text) { value_->SetText(text); }
    // Empty while it shows dashes.
    std::string GetText() const;
    void Clear();
    void Enable(bool enable);

    // "3e8 h"
    void ShowHex(int value);
    void ShowHexText(const std::string& decimal);
    // "12.3 %"
    void ShowPercent(float percent);
    void ShowPercentText(const std::string& tenthsOfPercent);

private:
    Tmy_Label* caption_ = nullptr;
    Tmy_Label* value_ = nullptr;
    int characters_ = 0;
};
