/*
 * Computes FIR taps from a set of filter parameters. Design clears the taps and then goes one of
 * two ways: closed formulas for plain bands, or a magnitude sampled into `response_`, which
 * TransformResponse turns into taps, for slopes, custom curves and band stops in a resampler. The
 * taps are mirrored around `centre_`, with opposite signs for Hilbert. The tap count must be even;
 * the mirrored pairs end one short of it, so the last tap stays 0. Design uses whatever window
 * LoadWindow stored last.
 */
#include "dsp/FirDesigner.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <numeric>

namespace {

using std::numbers::pi;

// The cut-off correction rests on one reference design, and on the cut-off that each window gives it.
constexpr double kReferenceRateHz = 64000;
constexpr double kReferenceTapCount = 1024;
constexpr double kReferenceCutoffHz = 5000;
// Indexed by the window type, so the order must match that enumeration. A type without an entry
// makes `at` throw.
constexpr std::array kMeasuredCutoffHz = {
    5009.2475536675, 5018.7492743755, 5014.5884936348, 5017.2844306255, 5022.2036078114,
    5018.5929177986, 5015.7853006111, 5018.871344688,  5018.6679564939, 5026.2929287475,
    5025.9877874989, 5025.6215765614, 5019.4569912475,
};
// Stays above 0 because LowPass would get only zero taps from a cut-off of 0. From a tiny one it
// still gets a sum that it can scale to the gain.
constexpr double kLowestCorrectedCutoffHz = 0.00001;

// A transition band widens with the rate and narrows with the tap count.
double OvershootHz(const FirParameters& parameters) {
    // The second window overshoots by 18.75 Hz in the reference design. With 512 taps at 128 kHz
    // both factors are 2, which makes it about 75 Hz.
    const double referenceHz =
        kMeasuredCutoffHz.at(static_cast<size_t>(parameters.window)) - kReferenceCutoffHz;
    return referenceHz * (kReferenceTapCount / parameters.tapCount) *
           (parameters.WorkingRateHz() / kReferenceRateHz);
}

// Corrects the lower edge of a pass band.
double Raise(const FirParameters& parameters, double edgeHz) {
    if (!parameters.correctCutoffs) {
        return edgeHz;
    }
    return std::min(edgeHz + OvershootHz(parameters), parameters.WorkingRateHz() / 2);
}

// Corrects the upper edge of a pass band: the high cut-off by the whole overshoot, others in proportion.
double Lower(const FirParameters& parameters, double edgeHz) {
    if (!parameters.correctCutoffs) {
        return edgeHz;
    }
    const double highHz = parameters.highCutoffHz;
    // With a high cut-off of 3000 Hz and an overshoot of 30 Hz, an edge at 300 Hz drops by 3 Hz to
    // 297. The test for 0 avoids a division by zero.
    const double loweredHz = highHz > 0 ? edgeHz - OvershootHz(parameters) * edgeHz / highHz : 0;
    return loweredHz > 0 ? loweredHz : kLowestCorrectedCutoffHz;
}

}  // namespace

// With 8 taps the centre is 3, so the window and the response have 4 entries, for distances 0 to
// 3, and the cosine table has 7.
FirDesigner::FirDesigner(const FirParameters& parameters)
    : centre_(parameters.tapCount / 2 - 1),
      taps_(parameters.tapCount),
      window_(centre_ + 1),
      response_(centre_ + 1),
      customMagnitude_(centre_ + 1, 1.0),
      cosines_(parameters.tapCount - 1) {
    LoadWindow(parameters);
}

void FirDesigner::LoadWindow(const FirParameters& parameters) {
    // Only the right half is kept: `window_[0]` weights the centre tap and `window_[i]` both taps
    // at distance i.
    MakeWindow(parameters.windowParameters, parameters.window, window_, taps_.size() - 1,
               WindowPart::RightHalf);
}

void FirDesigner::Design(const FirParameters& parameters) {
    const double gain = parameters.EffectiveGain();
    // Pass-through and Hilbert write only some of the taps, and LowPass sums them all, so
    // leftovers of an earlier design would spoil the result.
    std::ranges::fill(taps_, 0.0);
    switch (parameters.type) {
    case FilterType::PassThrough:
        DesignPassThrough(parameters);
        break;
    case FilterType::LowPass:
        LowPass(parameters, Lower(parameters, parameters.highCutoffHz));
        break;
    case FilterType::HighPass:
        DesignHighPass(parameters);
        break;
    case FilterType::BandPass:
        if (parameters.slopeDbPerOctave != 0) {
            SampleSlope(parameters);
        } else {
            BandPass(parameters, Raise(parameters, parameters.lowCutoffHz),
                     Lower(parameters, parameters.highCutoffHz));
        }
        break;
    case FilterType::BandStop:
        DesignBandStop(parameters);
        break;
    case FilterType::Hilbert:
        Hilbert(gain);
        break;
    case FilterType::MovingAverage:
        // Leaves out the last tap to stay symmetric around the centre. With 8 taps, seven of gain
        // / 7 add up to the gain.
        std::fill(taps_.begin(), taps_.end() - 1, gain / (parameters.tapCount - 1));
        break;
    case FilterType::CustomMagnitude:
        SampleCustomMagnitude(parameters);
        break;
    }
}

// In a resampler, a pass band that is open at the top has to end at the Nyquist limit.
void FirDesigner::DesignPassThrough(const FirParameters& parameters) {
    if (parameters.Resamples()) {
        LowPass(parameters, Lower(parameters, parameters.NyquistLimitHz()));
    } else {
        // A single tap at the centre passes every frequency alike and only delays the signal by
        // `centre_` samples.
        taps_[centre_] = parameters.EffectiveGain();
    }
}

void FirDesigner::DesignHighPass(const FirParameters& parameters) {
    const double lowHz = Raise(parameters, parameters.lowCutoffHz);
    if (parameters.slopeDbPerOctave != 0) {
        SampleSlope(parameters);
    } else if (parameters.Resamples()) {
        // An inverted low pass would stay open up to half the working rate, beyond the limit that
        // a resampler has to keep.
        BandPass(parameters, lowHz, Lower(parameters, parameters.NyquistLimitHz()));
    } else {
        // LowPass has exactly the effective gain at 0 Hz, so subtracting it from that gain leaves
        // nothing there.
        LowPass(parameters, lowHz);
        InvertSpectrum(parameters.EffectiveGain());
    }
}

// The stop band's edges move outward, where a pass band's move inward.
void FirDesigner::DesignBandStop(const FirParameters& parameters) {
    if (parameters.Resamples()) {
        SampleBandStop(parameters);
    } else {
        // Designs the band to be removed as a pass band, which the inversion then turns into the
        // gap.
        BandPass(parameters, Lower(parameters, parameters.lowCutoffHz),
                 Raise(parameters, parameters.highCutoffHz));
        InvertSpectrum(parameters.EffectiveGain());
    }
}

void FirDesigner::LowPass(const FirParameters& parameters, double cutoffHz) {
    // The cut-off as a fraction of half the rate: 6 kHz at 48 kHz gives 0.25, which is also the
    // centre tap before scaling.
    const double width = cutoffHz / (parameters.WorkingRateHz() / 2);
    taps_[centre_] = width;
    for (size_t i = 1; i <= centre_; ++i) {
        const double x = pi * static_cast<double>(i);
        SetTapPair(i, std::sin(width * x) * window_[i] / x);
    }

    // Windowing changes the sum of the taps, which is the gain at 0 Hz. Dividing by it restores
    // the exact gain; a sum of 0 gives zero taps instead of a division by zero.
    const double gainAtDc = std::accumulate(taps_.begin(), taps_.end(), 0.0);
    for (double& tap : taps_) {
        tap = gainAtDc == 0 ? 0 : tap / gainAtDc * parameters.EffectiveGain();
    }
}

void FirDesigner::BandPass(const FirParameters& parameters, double fromHz, double toHz) {
    const double gain = parameters.EffectiveGain();
    // Twice the sine times the cosine below equals the difference of two low passes, one ending at
    // `toHz` and one at `fromHz`. For 1000 to 3000 Hz at 16 kHz the width is 0.125 and the middle
    // 0.25.
    const double width = (toHz - fromHz) / parameters.WorkingRateHz();
    const double middle = (toHz + fromHz) / parameters.WorkingRateHz();
    taps_[centre_] = 2 * gain * window_[0] * width;
    for (size_t i = 1; i <= centre_; ++i) {
        const double x = pi * static_cast<double>(i);
        SetTapPair(i, 2 * gain * window_[i] * std::sin(width * x) * std::cos(middle * x) / x);
    }
}

// Swaps pass band and stop band.
void FirDesigner::InvertSpectrum(double gain) {
    // The new response is the gain minus the old one. That holds only because the taps are
    // symmetric around the centre, where the gain is added.
    for (double& tap : taps_) {
        tap = -tap;
    }
    taps_[centre_] += gain;
}

// Always has a Hamming taper. Every second tap is 0.
void FirDesigner::Hilbert(double gain) {
    for (size_t i = 1; i <= centre_; i += 2) {
        const double x = pi * static_cast<double>(i);
        // The taper falls from nearly 1 beside the centre to 0.08 at the outermost distance. It is
        // computed here, so the chosen window has no effect.
        const double tap = gain * (0.54 + 0.46 * std::cos(x / static_cast<double>(centre_))) * 2 / x;
        taps_[centre_ + i] = tap;
        taps_[centre_ - i] = -tap;
    }
}

void FirDesigner::SampleBandStop(const FirParameters& parameters) {
    const size_t lastBelow = Bin(parameters, Lower(parameters, parameters.lowCutoffHz));
    const size_t firstAbove = Bin(parameters, Raise(parameters, parameters.highCutoffHz));
    const size_t lastAbove = Bin(parameters, parameters.NyquistLimitHz());
    // A pass bin of 1 / N gives the gain asked for, as in the other sampled designs; 2 / N would double it.
    for (size_t bin = 0; bin <= centre_; ++bin) {
        const bool passes = bin <= lastBelow || (bin >= firstAbove && bin <= lastAbove);
        response_[bin] = passes ? 1.0 / parameters.tapCount : 0;
    }
    TransformResponse(parameters.EffectiveGain());
}

// The slope starts from 0 dB at the low cut-off.
void FirDesigner::SampleSlope(const FirParameters& parameters) {
    const bool highPass = parameters.type == FilterType::HighPass;
    // The slope is counted in octaves from this frequency, and a start at 0 Hz would put every bin
    // infinitely many octaves away.
    const double fromHz = parameters.lowCutoffHz == 0 ? 1 : parameters.lowCutoffHz;
    const double toHz = highPass ? parameters.NyquistLimitHz() : parameters.highCutoffHz;
    const double binWidthHz = parameters.WorkingRateHz() / 2 / static_cast<double>(centre_);
    // TransformResponse doubles each bin and its cosines repeat after tapCount - 1 steps, so this
    // level stands for a gain of 1.
    const double unity = 1.0 / (parameters.tapCount - 1);
    const size_t firstBin = Bin(parameters, fromHz);

    std::ranges::fill(response_, 0.0);
    response_[firstBin] = 1 / static_cast<double>(centre_);  // The edge bin counts about double.
    double level = unity;
    for (size_t bin = firstBin + 1; bin <= centre_; ++bin) {
        const double frequencyHz = fromHz + static_cast<double>(bin - firstBin) * binWidthHz;
        // Beyond the upper limit a high pass holds the last level reached, while a band pass stops
        // and leaves the remaining bins at 0.
        if (frequencyHz <= toHz) {
            // At 6 dB per octave from 500 Hz, 2000 Hz lies two octaves up and gets 12 dB, about
            // 3.98 times the starting level.
            level = unity * std::pow(10, std::log2(frequencyHz / fromHz) * parameters.slopeDbPerOctave / 20);
        } else if (!highPass) {
            break;
        }
        response_[bin] = level;
    }
    TransformResponse(parameters.EffectiveGain());
}

void FirDesigner::SampleCustomMagnitude(const FirParameters& parameters) {
    for (size_t bin = 0; bin <= centre_; ++bin) {
        // The curve holds linear gains, one for each bin from 0 Hz to half the working rate, and
        // starts out as 1 throughout.
        response_[bin] = customMagnitude_[bin] / parameters.tapCount;
    }
    TransformResponse(parameters.EffectiveGain());
}

// A windowed inverse cosine transform. Bin 0 is weighted like the others, which lifts the response at 0 Hz.
void FirDesigner::TransformResponse(double gain) {
    const size_t period = cosines_.size();
    // The table depends only on the tap count, which is fixed at construction, so one filling
    // serves all later designs.
    if (!cosinesValid_) {
        for (size_t i = 0; i < period; ++i) {
            cosines_[i] = std::cos(2 * pi * static_cast<double>(i) / static_cast<double>(period));
        }
        cosinesValid_ = true;
    }

    for (size_t i = 0; i <= centre_; ++i) {
        double sum = 0;
        // Follows i * bin modulo the period by addition alone. As i is less than the period, one
        // subtraction is enough: with period 7 and i = 3 the phases run 0, 3, 6, 2.
        size_t phase = 0;
        for (const double level : response_) {
            sum += level * cosines_[phase];
            phase += i;
            if (phase >= period) {
                phase -= period;
            }
        }
        SetTapPair(i, gain * window_[i] * 2 * sum);
    }
}

// The distance must not exceed `centre_`, or the first index would wrap below 0. Distance 0 writes
// the centre tap twice, harmlessly.
void FirDesigner::SetTapPair(size_t distance, double value) {
    taps_[centre_ - distance] = value;
    taps_[centre_ + distance] = value;
}

size_t FirDesigner::Bin(const FirParameters& parameters, double frequencyHz) const {
    const auto lastBin = static_cast<double>(centre_);
    const double position = frequencyHz * lastBin / (parameters.WorkingRateHz() / 2);
    // Rounds down: at 16 kHz with a centre of 4, 3000 Hz lies at 1.5 and falls in bin 1. Comparing
    // before the conversion holds frequencies past the top at the last bin.
    return position < lastBin ? static_cast<size_t>(position) : centre_;
}
