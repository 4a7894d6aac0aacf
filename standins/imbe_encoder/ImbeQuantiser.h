// Between the speech model and its quantiser values, in floating point and straight from the formulas of
// TIA-102.BABA. Frames are predicted from their forerunners, so one object serves one stream, in order.
#pragma once

#include <functional>
#include <vector>

#include "imbe_encoder/ImbeCodes.h"

namespace tx {

struct ImbeSound {
    double pitchHz = 150;         // 65 to 405
    double voicedBelowHz = 4000;  // noise above
    double gainLog2 = 5;  // the mean log2 amplitude, -2.8 to 8.7; a harmonic peaks at twice its amplitude
    std::function<double(double hz)> shapeDb = [](double) { return 0.0; };  // its own mean is of no account
};

class ImbeQuantiser {
public:
    // The codes that come nearest.
    ImbeCodes Quantise(const ImbeSound& sound);

    // The log2 amplitudes that a decoder finds in the codes.
    std::vector<double> Dequantise(const ImbeCodes& codes);

private:
    std::vector<double> Prediction(int harmonics) const;

    std::vector<double> previous_ = std::vector<double>(30);
};

}  // namespace tx
