// The Phase 2 scrambling sequence: a 44-bit shift register, seeded anew for every superframe.
#pragma once

#include "p25/DecoderOwner.h"
#include "p25/phase2/Burst.h"

uint64_t OutboundSeed(const NetIds& ids);
// The inbound sequence is the outbound one, 2^43 steps on.
uint64_t InboundSeed(const NetIds& ids);

// Applies the sequence to every bit, also to those that are sent in the clear: read the DUIDs first.
void Descramble(SuperframeBits& superframe, uint64_t seed);
