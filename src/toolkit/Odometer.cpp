#include "toolkit/Odometer.h"

#include <ranges>
#include <utility>

namespace {

int FloorDivide(int dividend, int divisor) {
    return dividend / divisor - (dividend % divisor < 0 ? 1 : 0);
}

}  // namespace

Odometer::Odometer(IntRange range, int64_t value, int pitch) : range_(range), pitch_(std::max(pitch, 1)) {
    int64_t digits = std::max<int64_t>(value, 0);
    int64_t largest = range.maximum;
    do {
        offsets_.push_back(static_cast<int>(digits % kDigitsPerTurn) * pitch_);
        digits /= kDigitsPerTurn;
        largest /= kDigitsPerTurn;
    } while (largest > 0);
}

bool Odometer::IsLeadingZero(int column) const {
    return std::all_of(offsets_.begin() + column, offsets_.end(), [](int offset) { return offset == 0; });
}

bool Odometer::Scroll(int column, int pixels, bool snap) {
    if (column < 0 || column >= ColumnCount()) {
        return false;
    }
    int offset = offsets_[column] + pixels;
    if (snap) {
        offset = DigitAt(offset) * pitch_;
    }
    const int turns = FloorDivide(DigitAt(offset), kDigitsPerTurn);
    const int before = std::exchange(offsets_[column], offset - turns * kDigitsPerTurn * pitch_);
    const bool accepted = turns != 0 ? Scroll(column + 1, turns * pitch_, snap)
                                     : std::in_range<int64_t>(Reading()) && range_.Contains(Value());
    if (!accepted) {
        offsets_[column] = before;
    }
    return accepted;
}

bool Odometer::Settle() {
    constexpr int kEasing = 3;
    bool moved = false;
    for (int& offset : offsets_) {
        const int past = offset - DigitAt(offset) * pitch_;
        if (past > 0) {
            offset -= past / kEasing + 1;
        } else if (past < 0) {
            offset += std::min((past + pitch_ - pitch_ / 2) / kEasing + 1, -past);
        }
        moved = moved || past != 0;
    }
    return moved;
}

// Not cut to 0..9: what lies beyond tells the carry.
int Odometer::DigitAt(int offset) const {
    return FloorDivide(offset + pitch_ / 2, pitch_);
}

// Nineteen nines are too much for a signed number.
uint64_t Odometer::Reading() const {
    uint64_t reading = 0;
    for (const int offset : offsets_ | std::views::reverse) {
        reading = reading * kDigitsPerTurn + DigitAt(offset);
    }
    return reading;
}
