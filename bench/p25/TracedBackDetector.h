// The ideal receiver's sequence detector for H-CPM. Its model of a sample between two symbols is the
// decoder's (HcpmMlse): offset + scale x (the two symbols' sum) / 2. But where the decoder decides each
// symbol by the best state at that moment, this one keeps every state's survivor and traces the best back
// from the end of the burst, as a maximum-likelihood detector does.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "transmitter/Phase2.h"

// Dibit codes, as the decoder's: 0 for +1, 1 for +3, 2 for -1, 3 for -3. The first symbols, the ramp of
// +1, -1, ..., are taken as sent.
std::array<uint8_t, tx::kBurstSymbols> TraceBackBurst(std::span<const float, tx::kBurstSymbols> samples,
                                                      double scale, double offset);
