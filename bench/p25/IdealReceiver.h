// The ceiling that the decoder is measured against: a receiver that knows each symbol's true time, and
// slices with the levels of the frame's own sync. It has receive filters of its own, so that the ceiling
// does not inherit a weakness of the decoder's.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "p25/Resamplers.h"
#include "transmitter/Modulator.h"

enum class ReceiveFilter {
    Integrate,     // one symbol's time, as the transmitter's inverse-sinc shaping expects
    ZeroIsi,       // the same, band-limited to the raised cosine's band: no interference, less noise
    Matched,       // the pulse itself: the most signal to noise, at the price of some interference
    DecoderInput,  // the decoder's own input filter, on the way to its working rate
};
inline constexpr std::array kReceiveFilters = {ReceiveFilter::Integrate, ReceiveFilter::ZeroIsi,
                                               ReceiveFilter::Matched, ReceiveFilter::DecoderInput};

const char* NameOf(ReceiveFilter filter);

// The audio through the filter at the true time of each of `symbolCount` symbols sent, moved by
// `shiftSymbols`, in the units of the audio. `input` is the decoder's filter for the modulation.
std::vector<float> SampleSymbols(std::span<const float> audio, size_t symbolCount, tx::Modulation modulation,
                                 const tx::Channel& channel, ReceiveFilter filter, const InputFilter& input,
                                 double shiftSymbols = 0);

// Decides the four levels with thresholds set by the outer symbols of a sync.
class SyncSlicer {
public:
    // `values` are the sync's symbols as received, `pattern` as sent (+3 and -3 only).
    SyncSlicer(std::span<const float> values, std::span<const int8_t> pattern);

    int8_t Slice(float value) const;
    tx::Symbols Slice(std::span<const float> values) const;

private:
    float middle_ = 0;
    float upper_ = 0;
    float lower_ = 0;
};
