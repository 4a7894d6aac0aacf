/*
 * Reads symbol values out of audio at known instants and turns an LDU's worth of them into
 * corrected voice bits. SampleSymbols works out the instants from the transmitter's own timing and
 * passes them to SampleAt, which either weighs the audio with taps built for the chosen filter or
 * runs it through the decoder's input resampler. The filters differ in gain, which does no harm
 * because SyncSlicer takes its levels from sync values that came through the same filter.
 * IdealLduVoice therefore needs values that begin with the sync. Nothing is kept between calls.
 */
#include "IdealReceiver.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "dsp/TFIR_F32.h"
#include "imbe/FrameCorrection.h"
#include "p25/Resamplers.h"
#include "transmitter/Phase1.h"

namespace {

using std::numbers::pi;

// The raised cosine of the transmitter's C4FM and H-DQPSK pulses, as a share of the symbol rate.
constexpr double kBandEdge = (1 + 0.2) / 2;
// Beyond this many symbols the shaped pulses have died away.
constexpr double kReachSymbols = 8;
constexpr int kBandSteps = 200;
constexpr size_t kVoiceBits = 88;
// Bits are counted from the sync, without the status symbol that follows every 70.
constexpr size_t kBitsBetweenStatus = 70;
constexpr size_t kStatusBits = 2;

// A sample exactly on the edge counts half, so the weights add up to one symbol's length: at 10
// samples per symbol, nine whole taps and two halves make 10.
double Integrate(double t) {
    return std::abs(t) < 0.5 ? 1 : std::abs(t) == 0.5 ? 0.5 : 0;
}

// A symbol-long integration, its spectrum sinc(f), cut off at the band edge.
double ZeroIsi(double t) {
    double sum = 0;
    for (int step = 0; step < kBandSteps; ++step) {
        // Midpoints keep f off zero, where the division would be 0/0; the first is 0.0015. The
        // constant step width is left out of the sum, which scales every tap alike.
        const double f = (step + 0.5) * kBandEdge / kBandSteps;
        sum += std::sin(pi * f) / (pi * f) * std::cos(2 * pi * f * t);
    }
    return sum;
}

double SamplesPerSymbol(tx::Modulation modulation, const tx::Channel& channel) {
    return tx::SymbolSample(1, modulation, channel) - tx::SymbolSample(0, modulation, channel);
}

// The taps of a filter at the audio's rate, centred on tap `reach`.
std::vector<double> Taps(ReceiveFilter filter, tx::Modulation modulation, const tx::Channel& channel) {
    const double samplesPerSymbol = SamplesPerSymbol(modulation, channel);
    // Gives 2 * reach + 1 taps, an odd count, so that ThroughTaps can find the centre by halving:
    // at 10 samples per symbol, reach is 80 and tap 80 of 161 is the middle.
    const auto reach = static_cast<ptrdiff_t>(std::ceil(kReachSymbols * samplesPerSymbol));
    std::vector<double> taps;
    if (filter == ReceiveFilter::Matched) {
        // One symbol alone, of unit size: the pulse as the discriminator gives it.
        const int8_t one[] = {1};
        const std::vector<float> pulse =
            tx::Modulate(one, modulation, {.rateHz = channel.rateHz, .level = 3});
        const auto centre = std::lround(tx::SymbolSample(0, modulation, channel));
        for (ptrdiff_t i = -reach; i <= reach; ++i) {
            const ptrdiff_t at = centre + i;
            // Zeros stand in where the pulse has no samples, so the taps keep their count and
            // their centre.
            taps.push_back(at >= 0 && at < std::ssize(pulse) ? pulse[at] : 0);
        }
        return taps;
    }
    for (ptrdiff_t i = -reach; i <= reach; ++i) {
        const double t = static_cast<double>(i) / samplesPerSymbol;
        taps.push_back(filter == ReceiveFilter::Integrate ? Integrate(t) : ZeroIsi(t));
    }
    return taps;
}

// The taps are laid over the audio unreversed, so a pulse used as taps is correlated with itself.
// Audio beyond either end counts as zero: with reach 80 and centre 3, the sum starts at sample 0
// under tap 77. A centre far outside gives an empty loop and 0.
double ThroughTaps(std::span<const float> audio, std::span<const double> taps, ptrdiff_t centre) {
    const auto reach = std::ssize(taps) / 2;
    // Where the audio lies under the taps, and from which tap.
    const ptrdiff_t first = std::max<ptrdiff_t>(centre - reach, 0);
    const ptrdiff_t end = std::min<ptrdiff_t>(centre + reach + 1, std::ssize(audio));
    double sum = 0;
    for (ptrdiff_t at = first; at < end; ++at) {
        sum += taps[at - centre + reach] * audio[at];
    }
    return sum;
}

// `at(n)` is the output at sample n; between samples, the straight line between the two outputs.
template <class Output>
float Between(double time, Output at) {
    // Floor, not a cast, keeps the fraction positive before the start: -0.25 becomes sample -1 and
    // fraction 0.75.
    const double whole = std::floor(time);
    const double fraction = time - whole;
    const auto before = static_cast<ptrdiff_t>(whole);
    // A whole time needs one output, not two, which saves a full pass over the taps.
    const double value = fraction == 0 ? at(before) : std::lerp(at(before), at(before + 1), fraction);
    return static_cast<float>(value);
}

std::vector<float> SampleThroughTaps(std::span<const float> audio, std::span<const double> taps,
                                     std::span<const double> times) {
    std::vector<float> values;
    for (const double time : times) {
        values.push_back(Between(time, [&](ptrdiff_t at) { return ThroughTaps(audio, taps, at); }));
    }
    return values;
}

std::vector<float> Resample(TFIR_F32& resampler, std::span<const float> audio) {
    // Sized for the most that may come out, then cut to the count that Process returns.
    std::vector<float> out(resampler.MaxOutputCount(audio.size()));
    out.resize(resampler.Process(out.data(), audio.data(), static_cast<int>(audio.size())));
    return out;
}

// The decoder's input resampler, and where the audio's time t lands in its output.
std::vector<float> SampleThroughDecoderInput(std::span<const float> audio, uint32_t rateHz,
                                             const InputFilter& input, std::span<const double> times) {
    constexpr size_t kImpulseAt = 1000;
    const double workingPerInput = static_cast<double>(kWorkingRateHz) / rateHz;
    TFIR_F32 resampler;
    SetupInputResampler(resampler, rateHz, input);
    std::vector<float> impulse(2 * kImpulseAt);
    impulse[kImpulseAt] = 1;
    const std::vector<float> response = Resample(resampler, impulse);
    // The impulse's peak shows the resampler's delay in output samples: at a ratio of 0.5, an
    // undelayed peak would lie at 500, so one at 520 means a delay of 20.
    const auto peak = std::ranges::max_element(response) - response.begin();
    const double delay = static_cast<double>(peak) - kImpulseAt * workingPerInput;

    // Set up afresh, so that the audio meets the resampler in the same state as the impulse whose
    // delay was measured.
    SetupInputResampler(resampler, rateHz, input);
    const std::vector<float> working = Resample(resampler, audio);
    std::vector<float> values;
    for (const double time : times) {
        values.push_back(Between(time * workingPerInput + delay, [&](ptrdiff_t at) {
            return at >= 0 && at < std::ssize(working) ? double{working[at]} : 0.0;
        }));
    }
    return values;
}

}  // namespace

const char* NameOf(ReceiveFilter filter) {
    switch (filter) {
    case ReceiveFilter::Integrate:
        return "integrate";
    case ReceiveFilter::ZeroIsi:
        return "zero_isi";
    case ReceiveFilter::Matched:
        return "matched";
    case ReceiveFilter::DecoderInput:
        return "decoder_filter";
    }
    return "";
}

std::vector<float> SampleSymbols(std::span<const float> audio, size_t symbolCount, tx::Modulation modulation,
                                 const tx::Channel& channel, ReceiveFilter filter, const InputFilter& input,
                                 double shiftSymbols) {
    const double samplesPerSymbol = SamplesPerSymbol(modulation, channel);
    std::vector<double> times;
    for (size_t n = 0; n < symbolCount; ++n) {
        times.push_back(tx::SymbolSample(n, modulation, channel) + shiftSymbols * samplesPerSymbol);
    }
    return SampleAt(audio, times, modulation, channel, filter, input);
}

std::vector<float> SampleAt(std::span<const float> audio, std::span<const double> times,
                            tx::Modulation modulation, const tx::Channel& channel, ReceiveFilter filter,
                            const InputFilter& input) {
    // This case must be taken before Taps, which would treat DecoderInput as ZeroIsi.
    if (filter == ReceiveFilter::DecoderInput) {
        return SampleThroughDecoderInput(audio, channel.rateHz, input, times);
    }
    return SampleThroughTaps(audio, Taps(filter, modulation, channel), times);
}

// Averages the received values of the sync's high and low symbols. `values` must be at least as
// long as `pattern`.
SyncSlicer::SyncSlicer(std::span<const float> values, std::span<const int8_t> pattern) {
    double high = 0;
    double low = 0;
    size_t highs = 0;
    for (size_t i = 0; i < pattern.size(); ++i) {
        (pattern[i] > 0 ? high : low) += values[i];
        highs += pattern[i] > 0 ? 1 : 0;
    }
    // At least 1, so a pattern lacking one sign leaves that mean at 0 instead of dividing by zero.
    high /= static_cast<double>(std::max<size_t>(highs, 1));
    low /= static_cast<double>(std::max<size_t>(pattern.size() - highs, 1));
    // Four levels equally spaced from low to high; each threshold lies midway between two of them.
    const double sixth = (high - low) / 6;
    middle_ = static_cast<float>((high + low) / 2);
    step_ = static_cast<float>(sixth);
    upper_ = static_cast<float>(high - sixth);
    lower_ = static_cast<float>(low + sixth);
}

// A value exactly on a threshold goes to the inner symbol, and one exactly on the middle to -1.
int8_t SyncSlicer::Slice(float value) const {
    if (value > middle_) {
        return value > upper_ ? 3 : 1;
    }
    return value < lower_ ? -3 : -1;
}

tx::Symbols SyncSlicer::Slice(std::span<const float> values) const {
    tx::Symbols symbols;
    for (const float value : values) {
        symbols.push_back(Slice(value));
    }
    return symbols;
}

float SyncSlicer::Level(int8_t symbol) const {
    return middle_ + static_cast<float>(symbol) * step_;
}

std::vector<IdealVoiceFrame> IdealLduVoice(std::span<const float> values, std::span<const int8_t> sync) {
    const SyncSlicer slicer(values.first(sync.size()), sync);
    const tx::Bits bits = tx::ToBits(slicer.Slice(values));
    std::vector<IdealVoiceFrame> frames;
    for (size_t i = 0; i < tx::kImbeFramesPerLdu; ++i) {
        std::array<uint8_t, ImbeFrameIo::kCodedBits> coded{};
        for (size_t k = 0; k < coded.size(); ++k) {
            const size_t bit = tx::LduVoiceBit(i) + k;
            // Skips the status symbols sent before this bit: bit 69 stays at 69, bit 70 moves to
            // 72 and bit 150 to 154. It is worked out per bit because a status symbol may fall
            // inside a voice frame.
            coded[k] = bits[bit + bit / kBitsBetweenStatus * kStatusBits];
        }
        const imbe::Corrections corrections = imbe::CorrectFrame(coded, 1);
        // Taken from `coded` only after CorrectFrame has run, so these are the corrected bits.
        IdealVoiceFrame frame{.bits = tx::Bits(coded.begin(), coded.begin() + kVoiceBits), .bitsChanged = 0};
        for (const int16_t changed : corrections.perWord) {
            frame.bitsChanged += static_cast<size_t>(changed);
        }
        frames.push_back(std::move(frame));
    }
    return frames;
}
