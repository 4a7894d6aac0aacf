// Which frames sent the decoder reported: each call record is laid to the frame that had just ended when it
// was raised.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "p25/DecoderDriver.h"

// `frameEnds` are in samples of the audio fed, rising, one for each frame sent. A frame counts once
// however many records it gave. Only records that contain `field` count, such as a Phase 2 time slot.
std::vector<bool> ReportedFrames(const DecoderDriver& engine, std::span<const double> frameEnds,
                                 std::string_view field = {});
