// Something to listen to: a voice that sings "ah, eh, ee, oh, oo" up and down a scale.
//
//     tx::VoiceCall(0x293, {.talkgroup = 7}, tx::SungVowels(180))
#pragma once

#include <cstddef>
#include <vector>

#include "transmitter/Phase1.h"

namespace tx {

// Frames of 20 ms; a vowel lasts 18 of them. The tune starts at the given pitch and rises by a fifth.
// The level is in steps of the PCM, and by default that of ordinary speech.
std::vector<ImbeFrame> SungVowels(size_t frameCount, double lowestPitchHz = 147, double noteRms = 150);

}  // namespace tx
