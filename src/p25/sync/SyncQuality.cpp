/*
 * Scores a sync from 100 down to 0 by the standard deviation of its deviations, relative to the
 * distance between two levels.
 */
#include "p25/sync/SyncQuality.h"

#include <cmath>

float SampleVariance(std::span<const float> values) {
    float sum = values[0];
    float squares = 0;
    for (size_t i = 1; i < values.size(); ++i) {
        const auto before = static_cast<float>(i);
        // Updates the squares in one pass without the mean: 1 and 3 give 2 * 2 / (1 * 2) = 2.
        const float difference = before * values[i] - sum;
        squares += difference * difference / (before * (before + 1));
        sum += values[i];
    }
    return squares / static_cast<float>(values.size() - 1);
}

float SyncQuality(std::span<const float> deviations, float middle, float upper) {
    const float spread = std::sqrt(SampleVariance(deviations));
    const float limit = (upper - middle) / 2.5f;
    // With levels 0 and 3 the limit is 1.2, so a spread of 0.3 scores 75. A limit of 0 or less
    // scores 0 and is never divided by.
    return spread < limit ? (1 - spread / limit) * 100 : 0;
}
