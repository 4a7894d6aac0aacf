// Helpers for collections that only their owner knows.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>

using TmyGreater = std::function<bool(uint32_t a, uint32_t b)>;  // does element a sort after element b?
using TmySwap = std::function<void(uint32_t a, uint32_t b)>;

// Sorts the elements lo to hi, both included. Not stable.
void TmyQuickSort(const TmyGreater& greater, const TmySwap& swap, uint32_t hi, uint32_t lo, bool ascending);

inline uint32_t TmyFill32(uint32_t* destination, uint32_t value, uint32_t count) {
    std::fill_n(destination, count, value);
    return value;
}
