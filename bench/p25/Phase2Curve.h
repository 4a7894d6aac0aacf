// Phase 2 under noise, in one direction: for each time slot the share of superframes that the decoder
// reports, beside the share of MAC PDUs that an ideal receiver gets right after their Reed-Solomon code.
#pragma once

#include <array>
#include <string>

#include "SensitivityCurve.h"
#include "transmitter/Radios.h"
#include "transmitter/Scrambler.h"

// Time slot 1 first.
std::array<Curve, 2> Phase2Curves(tx::Direction direction);
// Inbound, each slot sent by a radio of its own; the curves are named `name`_slot1 and `name`_slot2.
std::array<Curve, 2> TwoRadiosCurves(const std::string& name, const tx::Radios& radios);
