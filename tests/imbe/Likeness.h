// How alike two renderings of the same speech are, whatever their levels, phases and pauses.
#pragma once

#include <span>

// Both at 8 kHz. The levels in 16 bands are correlated for each second of the reference that holds speech, at
// its best alignment, and the results averaged. Correct decoders reach about 0.96, a wrong bit allocation
// 0.87.
double Likeness(std::span<const float> reference, std::span<const float> sound);
