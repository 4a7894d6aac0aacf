#include "transmitter/Modulator.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>
#include <random>

namespace tx {
namespace {

using std::numbers::pi;

double Sinc(double x) {
    return x == 0 ? 1 : std::sin(pi * x) / (pi * x);
}

// A raised cosine, and the inverse of the receiver's integrate-and-dump filter; t is in symbols. It serves
// H-DQPSK too, whose frequency likewise integrates to the symbol's phase step.
double C4fmShape(double t) {
    constexpr double kRollOff = 0.2;
    constexpr double kFlatEnd = (1 - kRollOff) / 2;
    constexpr double kBandEnd = (1 + kRollOff) / 2;
    constexpr int kSteps = 60;

    double sum = 0;
    for (int step = 0; step < kSteps; ++step) {
        const double f = (step + 0.5) * kBandEnd / kSteps;
        const double raisedCosine = f < kFlatEnd ? 1 : (1 + std::cos(pi * (f - kFlatEnd) / kRollOff)) / 2;
        sum += raisedCosine / Sinc(f) * std::cos(2 * pi * f * t);
    }
    return sum;
}

double HCpmShape(double t) {
    return Sinc(0.75 * t) * std::pow(std::cos(pi * t / 4), 2);
}

// One symbol's frequency pulse, tabulated and scaled to an area of 1.
class Pulse {
public:
    Pulse(double (*shape)(double), size_t reachSymbols) : reachSymbols_(static_cast<double>(reachSymbols)) {
        for (size_t i = 0; i <= reachSymbols * kStepsPerSymbol; ++i) {
            half_.push_back(shape(static_cast<double>(i) / kStepsPerSymbol));
        }
        const double area =
            (2 * std::accumulate(half_.begin(), half_.end(), 0.0) - half_[0]) / kStepsPerSymbol;
        for (double& value : half_) {
            value /= area;
        }
        half_.push_back(0);
    }

    // The sum of all pulses at time t, where symbol n is centred at t = n.
    double Sum(std::span<const int8_t> symbols, double t) const {
        const auto first = std::max<ptrdiff_t>(static_cast<ptrdiff_t>(std::ceil(t - reachSymbols_)), 0);
        const auto last =
            std::min(static_cast<ptrdiff_t>(std::floor(t + reachSymbols_)), std::ssize(symbols) - 1);
        double sum = 0;
        for (ptrdiff_t n = first; n <= last; ++n) {
            const double steps = std::abs(t - static_cast<double>(n)) * kStepsPerSymbol;
            const auto step = static_cast<size_t>(steps);
            const double between = steps - static_cast<double>(step);
            sum += symbols[n] * (half_[step] + between * (half_[step + 1] - half_[step]));
        }
        return sum;
    }

private:
    static constexpr size_t kStepsPerSymbol = 64;

    double reachSymbols_;
    std::vector<double> half_;
};

const Pulse& PulseOf(Modulation modulation) {
    static const Pulse c4fm(C4fmShape, 8);
    static const Pulse hCpm(HCpmShape, 2);
    return modulation == Modulation::HCpm ? hCpm : c4fm;
}

double SymbolRateHz(Modulation modulation, const Channel& channel) {
    return (modulation == Modulation::C4fm ? 4800 : 6000) * (1 + channel.clockErrorPpm / 1e6);
}

}  // namespace

std::vector<float> Modulate(std::span<const int8_t> symbols, Modulation modulation, const Channel& channel,
                            double delaySymbols) {
    const double symbolRateHz = SymbolRateHz(modulation, channel);
    const double symbolsPerSample = symbolRateHz / channel.rateHz;
    const Pulse& pulse = PulseOf(modulation);

    std::vector<float> audio =
        Quiet(static_cast<double>(symbols.size() + 2 * kQuietSymbols) / symbolRateHz, channel);
    // Silence, such as a radio that is never keyed or the channel alone, is the quiet audio to the bit;
    // without the pulse sums, minutes of it cost little.
    if (std::ranges::all_of(symbols, [](int8_t symbol) { return symbol == 0; })) {
        return audio;
    }
    for (size_t i = 0; i < audio.size(); ++i) {
        const double t = static_cast<double>(i) * symbolsPerSample - kQuietSymbols - delaySymbols;
        audio[i] += static_cast<float>(pulse.Sum(symbols, t) * channel.level / 3);
    }
    return audio;
}

double SymbolSample(size_t n, Modulation modulation, const Channel& channel) {
    return static_cast<double>(n + kQuietSymbols) * channel.rateHz / SymbolRateHz(modulation, channel);
}

std::vector<float> Quiet(double seconds, const Channel& channel) {
    std::vector<float> audio(std::lround(seconds * channel.rateHz), static_cast<float>(channel.offset));
    if (channel.noise > 0) {
        std::mt19937 random(channel.noiseSeed);
        std::normal_distribution<float> noise(0, static_cast<float>(channel.noise));
        for (float& sample : audio) {
            sample += noise(random);
        }
    }
    return audio;
}

}  // namespace tx
