#include "toolkit/ValueRows.h"

namespace {

constexpr uint64_t kWantedRows = 1000;
constexpr int64_t kLargestListStep = 100'000'000;
// The list counts in pixels, and those must fit an int.
constexpr int kLastPossibleRow = 10'000'000;

int64_t AutomaticListStep(uint64_t steps) {
    for (int64_t decade = 1; decade < kLargestListStep; decade *= 10) {
        for (const int factor : {1, 2, 5}) {
            if (decade * factor * kWantedRows >= steps) {
                return decade * factor;
            }
        }
    }
    return kLargestListStep;
}

}  // namespace

ValueRows::ValueRows(IntRange range, int64_t step, int64_t listStep)
    : range_(range), step_(std::max<int64_t>(step, 1)) {
    const uint64_t steps = StepsFromMinimum(range.maximum);
    listStep_ = listStep > 0 ? listStep : AutomaticListStep(steps);
    int lastRow = static_cast<int>(std::min<uint64_t>(steps / listStep_, kLastPossibleRow));
    while (lastRow < kLastPossibleRow && ValueAt(lastRow) < range.maximum) {
        ++lastRow;
    }
    count_ = lastRow + 1;
}

int64_t ValueRows::ValueAt(int row) const {
    const int64_t multiple = AddSaturated(range_.minimum / listStep_ / step_, row);
    return range_.Clamp(MultiplySaturated(MultiplySaturated(multiple, step_), listStep_));
}

int ValueRows::RowNearest(int64_t value) const {
    const uint64_t steps = StepsFromMinimum(value);
    const uint64_t row = steps / listStep_ + (steps % listStep_ + listStep_ / 2) / listStep_;
    return static_cast<int>(std::min<uint64_t>(row, count_ - 1));
}

uint64_t ValueRows::StepsFromMinimum(int64_t value) const {
    return (static_cast<uint64_t>(range_.Clamp(value)) - static_cast<uint64_t>(range_.minimum)) / step_;
}
