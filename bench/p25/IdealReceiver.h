// The ceiling that the decoder is measured against: a receiver that knows each symbol's true time, and
// slices with the levels of the frame's own sync. It has receive filters of its own, so that the ceiling
// does not inherit a weakness of the decoder's.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "p25/Resamplers.h"
#include "transmitter/Bits.h"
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

// The audio through the filter at each of `times`, in samples of the audio; a time between two samples
// takes the straight line between the filter's outputs at them.
std::vector<float> SampleAt(std::span<const float> audio, std::span<const double> times,
                            tx::Modulation modulation, const tx::Channel& channel, ReceiveFilter filter,
                            const InputFilter& input);

// Decides the four levels with thresholds set by the outer symbols of a sync.
class SyncSlicer {
public:
    // `values` are the sync's symbols as received, `pattern` as sent (+3 and -3 only).
    SyncSlicer(std::span<const float> values, std::span<const int8_t> pattern);

    int8_t Slice(float value) const;
    tx::Symbols Slice(std::span<const float> values) const;
    // Where a symbol of +3, +1, -1 or -3 is expected.
    float Level(int8_t symbol) const;

private:
    float middle_ = 0;
    float step_ = 0;  // from one level to the next, halved
    float upper_ = 0;
    float lower_ = 0;
};

// The nine voice frames of an LDU, from the values of its symbols (the sync first, status symbols among
// them) sliced with the levels of its own sync: each frame's 88 bits after its Golay and Hamming words are
// corrected, and how many bits the correction changed.
struct IdealVoiceFrame {
    tx::Bits bits;
    size_t bitsChanged = 0;
};
std::vector<IdealVoiceFrame> IdealLduVoice(std::span<const float> values, std::span<const int8_t> sync);
