// Turns a pair of sample rates into the factors for TFIR_F32::SetRateRatio.
#pragma once

// Finds the smallest interpolation factor L, and its decimation factor M = trunc(inRateHz * L / outRateHz),
// for which inRateHz * L / M lies within toleranceHz of outRateHz: 44100 to 96000 Hz gives 320 and 147.
//
// Where there is no such pair (or a rate is not positive and finite) it returns false and sets both factors
// to 0, which SetRateRatio refuses. Whole rates without tolerance are answered at once; for others the
// search gives up at L = 2^20.
bool FindResampleRatio(int* interpolation, int* decimation, double inRateHz, double outRateHz,
                       double toleranceHz);
