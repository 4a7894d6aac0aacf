// The wheels of the digit roller: one for each decimal digit of the maximum, column 0 for the units.
// A wheel's offset is in pixels, digit x pitch when it is at rest.
#pragma once

#include <vector>

#include "toolkit/IntRange.h"

class Odometer {
public:
    static constexpr int kDigitsPerTurn = 10;

    // There is no wheel for a sign: a negative value shows as 0.
    Odometer(IntRange range, int64_t value, int pitch);

    int ColumnCount() const { return static_cast<int>(offsets_.size()); }
    int Pitch() const { return pitch_; }
    int Offset(int column) const { return offsets_[column]; }
    int64_t Value() const { return static_cast<int64_t>(Reading()); }

    // Whether this column and all to the left of it rest at 0.
    bool IsLeadingZero(int column) const;

    // Turns a wheel, with carry and borrow. If the value would leave the range, nothing moves and the
    // answer is false.
    bool Scroll(int column, int pixels, bool snap);

    // One frame of easing each wheel onto its digit. False when all were at rest.
    bool Settle();

private:
    int DigitAt(int offset) const;
    uint64_t Reading() const;

    IntRange range_;
    int pitch_;
    std::vector<int> offsets_;
};
