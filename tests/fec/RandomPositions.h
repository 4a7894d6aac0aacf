// Where a test damages a code word.
#pragma once

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <random>
#include <vector>

// `count` different positions below `length`, in random order.
inline std::vector<uint8_t> RandomPositions(size_t count, size_t length, std::mt19937& random) {
    std::vector<uint8_t> positions(length);
    std::iota(positions.begin(), positions.end(), 0);
    std::shuffle(positions.begin(), positions.end(), random);
    positions.resize(count);
    return positions;
}

// The same as a mask.
inline uint64_t RandomBits(size_t count, size_t length, std::mt19937& random) {
    uint64_t mask = 0;
    for (const uint8_t position : RandomPositions(count, length, random)) {
        mask |= uint64_t{1} << position;
    }
    return mask;
}
