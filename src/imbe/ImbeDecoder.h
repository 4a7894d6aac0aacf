// The decoder of P25 Phase 1 voice (IMBE full rate, TIA-102.BABA). It uses integers only and never allocates.
// For each frame, fill an ImbeFrameIo, then call imbeDecodeFec and imbeSynthesize. One thread at a time.
#pragma once

#include <cstdint>

#include "imbe/ErrorControl.h"
#include "imbe/ImbeFrameIo.h"
#include "imbe/ParameterDecoder.h"
#include "imbe/Synthesizer.h"

// All that one frame hands on to the next.
struct ImbeDecoder {
    uint16_t history = 0;  // a 1 for each concealed frame, the latest in bit 0
    imbe::ErrorRecord errors;
    imbe::ParameterDecoder parameters;
    imbe::Synthesizer synthesizer;
};

void imbeInit(ImbeDecoder* decoder);

// Corrects io->bits and leaves the information bits there, with the status and the error figures.
void imbeDecodeFec(ImbeFrameIo* io, ImbeDecoder* decoder);

// Turns the information bits into io->frameLength samples, or conceals the frame. A length out of range is
// brought into it.
void imbeSynthesize(ImbeFrameIo* io, ImbeDecoder* decoder);
