#include "foundation/TmyQuickSort.h"

void TmyQuickSort(const TmyGreater& greater, const TmySwap& swap, uint32_t hi, uint32_t lo, bool ascending) {
    const auto belongsAfter = [&](int64_t a, int64_t b) { return ascending ? greater(a, b) : greater(b, a); };

    while (lo < hi) {
        // Wide and signed, because j steps below element 0.
        int64_t i = lo;
        int64_t j = hi;
        int64_t pivot = (i + j) / 2;
        while (i <= j) {
            while (i != pivot && belongsAfter(pivot, i)) {
                ++i;
            }
            while (j != pivot && belongsAfter(j, pivot)) {
                --j;
            }
            if (i > j) {
                break;
            }
            if (i != j) {
                swap(i, j);
            }
            pivot = pivot == i ? j : pivot == j ? i : pivot;
            ++i;
            --j;
        }
        if (lo < j) {
            TmyQuickSort(greater, swap, j, lo, ascending);
        }
        if (i >= hi) {
            return;
        }
        lo = i;
    }
}
