/*
 * Turns a described sound into a frame's codes, coding only what differs from a prediction made
 * from the frame before. Quantise subtracts the prediction, transforms the rest in two stages and
 * rounds the coefficients. It then runs Dequantise on its own codes, so that previous_ holds the
 * decoded amplitudes, rounding included. Frames must therefore go through in order, with one
 * object for each stream.
 */
#include "imbe_encoder/ImbeQuantiser.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

#include "imbe/QuantiserTables.h"

namespace tx {
namespace {

using Vector = std::vector<double>;

constexpr size_t kFirstShapeCode = 3;

double Mean(const Vector& x) {
    return std::accumulate(x.begin(), x.end(), 0.0) / static_cast<double>(x.size());
}

double DctBasis(size_t order, size_t position, size_t length) {
    return std::cos(std::numbers::pi * static_cast<double>(order * (2 * position + 1)) /
                    static_cast<double>(2 * length));
}

// Dividing by the length makes coefficient 0 the mean; InverseDct makes up for it with a factor of
// 2 on the others. {3, 1} gives 2 and 0.707, and back 2 + 1 and 2 - 1.
Vector Dct(std::span<const double> x) {
    Vector coefficients(x.size());
    for (size_t k = 0; k < x.size(); ++k) {
        for (size_t j = 0; j < x.size(); ++j) {
            coefficients[k] += x[j] * DctBasis(k, j, x.size()) / static_cast<double>(x.size());
        }
    }
    return coefficients;
}

Vector InverseDct(double mean, std::span<const double> higherOrders) {
    Vector x(higherOrders.size() + 1, mean);
    for (size_t j = 0; j < x.size(); ++j) {
        for (size_t k = 1; k < x.size(); ++k) {
            x[j] += 2 * higherOrders[k - 1] * DctBasis(k, j, x.size());
        }
    }
    return x;
}

// The last blocks take the remainder: with six blocks, 9 harmonics give 1, 1, 1, 2, 2, 2.
std::vector<size_t> BlockLengths(int harmonics) {
    std::vector<size_t> lengths(imbe::kBlockCount, harmonics / imbe::kBlockCount);
    std::fill_n(lengths.rbegin(), harmonics % imbe::kBlockCount, lengths[0] + 1);
    return lengths;
}

// Levels lie evenly around zero, and values out of range take the end codes. With 3 bits and a
// step of 0.5, 0.3 becomes 0.6 + 3.5 = 4.1, so code 4, and comes back as 0.25.
struct UniformQuantiser {
    int bits;
    double step;

    double Middle() const { return ((1 << bits) - 1) / 2.0; }
    double Value(uint32_t code) const { return (code - Middle()) * step; }
    uint32_t Code(double value) const {
        return static_cast<uint32_t>(std::lround(std::clamp(value / step + Middle(), 0.0, 2 * Middle())));
    }
};

// Those of b3..b(L+1).
std::vector<UniformQuantiser> ShapeQuantisers(int harmonics) {
    Vector deviations(imbe::kGainDeviations.begin(), imbe::kGainDeviations.end());
    // Must keep the order of Transform's coefficients, since the two are matched by index alone.
    for (const size_t length : BlockLengths(harmonics)) {
        Append(deviations, std::span(imbe::kHigherOrderDeviations).first(length - 1));
    }
    std::vector<UniformQuantiser> quantisers;
    for (const int bits : imbe::BitAllocation(harmonics)) {
        // A code of no bits has no multiplier to look up, yet its step must not be 0, as Code
        // divides by it.
        const double multiplier = bits == 0 ? 1 : imbe::kStepMultipliers.at(bits - 1);
        quantisers.push_back({bits, deviations.at(quantisers.size()) * multiplier});
    }
    return quantisers;
}

// G1..G6, then the higher orders block by block.
Vector Transform(std::span<const double> residuals) {
    Vector means;
    Vector higherOrders;
    for (const size_t length : BlockLengths(static_cast<int>(residuals.size()))) {
        const Vector block = Dct(residuals.first(length));
        residuals = residuals.subspan(length);
        means.push_back(block[0]);
        Append(higherOrders, std::span(block).subspan(1));
    }
    // Coefficient 0 is now the mean of the block means, which can differ from the mean of the
    // residuals when the blocks are unequal.
    Vector coefficients = Dct(means);
    Append(coefficients, higherOrders);
    return coefficients;
}

Vector InverseTransform(std::span<const double> coefficients) {
    const std::vector<size_t> lengths = BlockLengths(static_cast<int>(coefficients.size()));
    const Vector means = InverseDct(coefficients[0], coefficients.subspan(1, lengths.size() - 1));
    std::span<const double> higherOrders = coefficients.subspan(lengths.size());
    Vector residuals;
    for (size_t block = 0; block < lengths.size(); ++block) {
        Append(residuals, InverseDct(means[block], higherOrders.first(lengths[block] - 1)));
        higherOrders = higherOrders.subspan(lengths[block] - 1);
    }
    return residuals;
}

uint32_t GainCode(double gainLog2) {
    const auto error = [=](double level) { return std::abs(level - gainLog2); };
    return static_cast<uint32_t>(std::ranges::min_element(imbe::kGainLevels, {}, error) -
                                 imbe::kGainLevels.begin());
}

// Judges a band by its lowest harmonic, with band 0 in the top bit. b0 = 0 has 3 bands, tested at
// 405, 1620 and 2835 Hz, so a limit of 2000 Hz gives binary 110, or 6.
uint32_t VoicingCode(uint32_t b0, double voicedBelowHz) {
    const int bands = ImbeCodeWidths(b0)[1];
    uint32_t code = 0;
    for (int band = 0; band < bands; ++band) {
        code = code << 1 | ((3 * band + 1) * ImbePitchHz(b0) < voicedBelowHz ? 1 : 0);
    }
    return code;
}

}  // namespace

ImbeCodes ImbeQuantiser::Quantise(const ImbeSound& sound) {
    // 100 Hz gives 120.5, rounded to 121, which stands for 99.7 Hz. The steps below use that
    // rounded pitch, as a decoder must.
    const auto b0 = static_cast<uint32_t>(std::lround(std::clamp(16000 / sound.pitchHz - 39.5, 0.0, 207.0)));
    const int harmonics = ImbeHarmonicCount(b0);

    Vector residuals = Prediction(harmonics);
    for (int l = 1; l <= harmonics; ++l) {
        // Until here residuals holds the prediction. A doubling is 6.02 dB, so 12.04 dB becomes 2.
        residuals[l - 1] = sound.shapeDb(l * ImbePitchHz(b0)) / (20 * std::log10(2)) - residuals[l - 1];
    }
    const Vector coefficients = Transform(residuals);

    // The prediction has a mean of 0, so this gain brings the mean of the decoded amplitudes to
    // sound.gainLog2, up to rounding, whatever the level of shapeDb.
    const double gainLog2 = sound.gainLog2 + coefficients[0] - Mean(residuals);
    ImbeCodes codes{b0, VoicingCode(b0, sound.voicedBelowHz), GainCode(gainLog2)};
    for (size_t m = 1; const UniformQuantiser& quantiser : ShapeQuantisers(harmonics)) {
        codes.push_back(quantiser.Code(coefficients[m++]));
    }
    Dequantise(codes);
    return codes;
}

Vector ImbeQuantiser::Dequantise(const ImbeCodes& codes) {
    const int harmonics = ImbeHarmonicCount(codes.at(0));
    Vector coefficients{imbe::kGainLevels.at(codes.at(2))};
    for (size_t m = kFirstShapeCode; const UniformQuantiser& quantiser : ShapeQuantisers(harmonics)) {
        coefficients.push_back(quantiser.Value(codes.at(m++)));
    }

    Vector amplitudes = InverseTransform(coefficients);
    // Prediction still needs the old previous_, so this comes before the assignment.
    std::ranges::transform(amplitudes, Prediction(harmonics), amplitudes.begin(), std::plus());
    previous_ = amplitudes;
    return amplitudes;
}

Vector ImbeQuantiser::Prediction(int harmonics) const {
    const auto previousCount = static_cast<double>(previous_.size());
    const auto previousAt = [&](double l) {
        return previous_[std::lround(std::clamp(l, 1.0, previousCount)) - 1];
    };

    Vector prediction;
    for (int l = 1; l <= harmonics; ++l) {
        // With 10 harmonics before and 20 now, the 5th lies at 2.5, halfway between the old 2nd
        // and 3rd. Positions off either end take the end value; previous_ must not be empty.
        const double position = l * previousCount / harmonics;
        const double whole = std::floor(position);
        prediction.push_back(std::lerp(previousAt(whole), previousAt(whole + 1), position - whole));
    }
    const double mean = Mean(prediction);
    for (double& value : prediction) {
        // The weight is 0.4 up to 15 harmonics, 0.55 at 20 and 0.7 from 25 on. Being below 1, it
        // lets an old error fade from frame to frame.
        value = (value - mean) * std::clamp(0.03 * harmonics - 0.05, 0.4, 0.7);
    }
    return prediction;
}

}  // namespace tx
