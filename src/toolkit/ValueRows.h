// The round values that an integer edit offers in its pop-up list.
#pragma once

#include "toolkit/IntRange.h"

class ValueRows {
public:
    // Rows lie `listStep` steps apart. With 0, at the first distance of the 1-2-5 series that needs no more
    // than about a thousand rows.
    ValueRows(IntRange range, int64_t step, int64_t listStep);

    int Count() const { return count_; }
    int64_t ValueAt(int row) const;
    int RowNearest(int64_t value) const;

private:
    uint64_t StepsFromMinimum(int64_t value) const;

    IntRange range_;
    int64_t step_;
    int64_t listStep_;
    int count_;
};
