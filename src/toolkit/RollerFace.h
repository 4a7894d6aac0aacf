// The picture of the digit roller: where its columns lie, and how they are drawn to look like drums behind
// a glass band.
#pragma once

#include "toolkit/Odometer.h"
#include "toolkit/TmyBitmap.h"
#include "toolkit/TmyControl.h"

// What the edit below shows, so that the digits come to lie exactly over its own.
struct RollerOwnerText {
    TmyString number;  // tells where a decimal point stands
    TmyString unit;
    int unitWidth = 0;
};

class RollerFace {
public:
    static constexpr int kNoColumn = -1;

    // The three lowest columns are in the owner's font, the rest in the roller's.
    RollerFace(const TmyControl& roller, SIZE size, HFONT ownerFont, const RollerOwnerText& ownerText);

    // The height of one digit.
    int Pitch() const { return pitch_; }
    int ColumnAt(int x, const Odometer& wheels) const;

    void Render(const Odometer& wheels, int hoveredColumn);
    TmyBitmap32& Bitmap() { return bitmap_; }

private:
    struct DigitFont {
        HFONT handle;
        int width;  // of the widest digit
        int ascent;
    };

    static DigitFont MeasureDigits(HFONT font);
    const DigitFont& FontOf(int column) const;
    RECT ColumnRect(int column) const;
    int BandTop() const { return (bitmap_.Height() - pitch_) / 2; }

    void DrawColumn(const Odometer& wheels, int column, bool hovered);
    void DrawPointAndUnit();
    void ShadeSides(const RECT& strip);
    void FadeEnds();
    void DrawBand();
    void DrawShadow();
    void TintRow(int y, uint32_t tint, int pixelWeight);
    int FadeRows() const { return 2 * (bitmap_.Height() / 2) / 3; }

    const TmyControl& roller_;
    TmyBitmap32 bitmap_;
    DigitFont ownFont_;
    DigitFont ownerFont_;
    int pitch_;
    RollerOwnerText ownerText_;
    std::optional<int> decimals_;  // the columns right of the point
    int pointWidth_;
};
