// How cleanly a sync word was received.
#pragma once

#include <span>

// The unbiased variance of two or more values.
float SampleVariance(std::span<const float> values);

// 100 when the sync's samples all lie equally far from the middle level, falling to 0 as the spread of
// those `deviations` reaches 0.4 of the distance between the middle and the upper level.
float SyncQuality(std::span<const float> deviations, float middle, float upper);
