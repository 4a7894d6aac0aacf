// The sync words of TIA-102 as symbols: +3 for the dibit 01, -3 for 11.
#pragma once

#include <array>
#include <cstdint>

// Eleven +3 and thirteen -3: SyncDetector pairs eleven of each, and the last two -3 are checked
// only against the mean, which is -0.25 for ideal samples.
inline constexpr std::array<int16_t, 24> kPhase1Sync = {+3, +3, +3, +3, +3, -3, +3, +3, -3, -3, +3, +3,
                                                        -3, -3, -3, -3, +3, -3, +3, -3, -3, -3, -3, -3};

// Ten of each, so SyncDetector leaves no symbol unpaired.
inline constexpr std::array<int16_t, 20> kPhase2OutboundSync = {+3, +3, +3, -3, +3, +3, -3, +3, +3, +3,
                                                                +3, -3, -3, -3, +3, -3, -3, -3, -3, -3};

inline constexpr std::array<int16_t, 22> kPhase2InboundSync = {+3, +3, -3, -3, +3, +3, +3, -3, +3, -3, -3,
                                                               +3, +3, +3, +3, -3, +3, -3, -3, -3, -3, -3};
