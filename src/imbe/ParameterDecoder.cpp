/*
 * Rebuilds a frame's speech model from its quantised values. The pitch fixes the number of
 * harmonics, and with it how the coefficient bits are shared out. Two levels of inverse cosine
 * transform then give log amplitude residuals, to which AddPrediction adds the scaled shape of the
 * last frame. The result is kept for predicting the next frame, so frames must be decoded once
 * each and in the order sent.
 */
#include "imbe/ParameterDecoder.h"

#include <algorithm>

#include "imbe/FixedPointKernel.h"
#include "imbe/QuantiserTables.h"

namespace imbe {
namespace {

// Entry i is in Q(fractionBits + i x growth).
template <size_t N>
consteval std::array<int16_t, N> ToFixed(const std::array<double, N>& table, int fractionBits,
                                         int growth = 0) {
    std::array<int16_t, N> fixed{};
    for (size_t i = 0; i < N; ++i, fractionBits += growth) {
        fixed[i] = static_cast<int16_t>(FxConstant(table[i], fractionBits));
    }
    return fixed;
}

constexpr auto kGainLevelsQ11 = ToFixed(kGainLevels, kLogFractionBits);
constexpr auto kGainDeviationsQ16 = ToFixed(kGainDeviations, 16);
constexpr auto kHigherOrderDeviationsQ16 = ToFixed(kHigherOrderDeviations, 16);
// In Q(11 + B) for B bits, so that the fine steps of the long codes keep their precision.
constexpr auto kScaledStepMultipliers = ToFixed(kStepMultipliers, kLogFractionBits + 1, 1);

// Hands out b3, b4, ... as numbers.
class CoefficientReader {
public:
    CoefficientReader(const QuantiserValues& values, int harmonicCount)
        : codes_(values.coefficients), allocation_(BitAllocation(harmonicCount)) {}

    // The position runs on from call to call, so calls must follow the order of the codes: the
    // gains first, then the blocks in turn.
    void Read(std::span<int16_t> coefficientsQ11, std::span<const int16_t> deviationsQ16) {
        for (size_t k = 0; k < coefficientsQ11.size(); ++k, ++next_) {
            coefficientsQ11[k] = Dequantise(codes_[next_], allocation_[next_], deviationsQ16[k]);
        }
    }

private:
    static int16_t Dequantise(int code, int bits, int16_t deviationQ16) {
        if (bits == 0) {
            return 0;
        }
        const int16_t step = FxHigh(FxRound32(deviationQ16 * kScaledStepMultipliers[bits - 1]));
        // A code stands for the middle of its step: with 3 bits, code 5 gives 3 half steps, or 1.5
        // steps, and code 0 gives -3.5 steps.
        const auto halfSteps = static_cast<int16_t>(2 * code + 1 - (1 << bits));
        // The doubling product and the half steps each add a bit to the step's Q(11 + B). The
        // shift makes Q27 of that, whose high half is Q11.
        return FxHigh(FxShl32Sat(FxMult32Sat(halfSteps, step), 14 - bits));
    }

    std::span<const uint16_t> codes_;
    std::span<const uint8_t> allocation_;
    size_t next_ = 0;
};

void InverseDct(std::span<const int16_t> coefficients, std::span<int16_t> out) {
    // Only this many coefficients are read, so the caller may pass a longer array, as
    // DecodeResiduals does.
    const auto count = static_cast<int>(out.size());
    const int angleStepQ7 = (kCosTableSize / 2 << 7) / count;
    for (int j = 0; j < count; ++j) {
        // Half a turn is divided among the points, each at the middle of its share: two points lie
        // at 45 and 135 degrees and give C0 +- 1.414 C1.
        const int angleQ7 = angleStepQ7 / 2 + j * angleStepQ7;
        Acc40 sum;
        Acc40Set32(sum, FxFromHigh(coefficients[0]));
        for (int k = 1; k < count; ++k) {
            Acc40Mac(sum, static_cast<int16_t>(2 * coefficients[k]), FxCos((k * angleQ7 + 64) >> 7));
        }
        const int shift = Acc40Normalize(sum);
        out[j] = FxMantissaFor({Acc40Low(sum), -shift}, 0);
    }
}

void DecodeResiduals(const QuantiserValues& values, std::span<int16_t> residualsQ11) {
    const auto harmonicCount = static_cast<int>(residualsQ11.size());
    CoefficientReader reader(values, harmonicCount);

    std::array<int16_t, kBlockCount> gainVector{kGainLevelsQ11[values.gain]};
    reader.Read(std::span(gainVector).subspan(1), kGainDeviationsQ16);
    std::array<int16_t, kBlockCount> blockMeans{};
    InverseDct(gainVector, blockMeans);

    for (int block = 0; block < kBlockCount; ++block) {
        const int length = BlockLength(harmonicCount, block);
        std::array<int16_t, kMaxBlockLength> coefficients{blockMeans[block]};
        reader.Read(std::span(coefficients).subspan(1, length - 1), kHigherOrderDeviationsQ16);
        InverseDct(coefficients, residualsQ11.first(length));
        residualsQ11 = residualsQ11.subspan(length);
    }
}

// 0.03 L - 0.05, kept between 0.4 and 0.7.
int16_t PredictionGainQ15(int harmonicCount) {
    constexpr int kFewestSloped = 16;
    constexpr int kMostSloped = 24;
    constexpr int16_t kLeastGainQ15 = 13107;           // 0.4
    constexpr int16_t kMostGainQ15 = 22938;            // 0.7
    constexpr int32_t kGainPerHarmonicQ31 = 64423936;  // about 0.03
    constexpr int32_t kGainOffsetQ31 = 0x6660000;      // about 0.05
    if (harmonicCount < kFewestSloped) {
        return kLeastGainQ15;
    }
    // This return also protects the product below, which would overflow 32 bits from 34 harmonics
    // on.
    if (harmonicCount > kMostSloped) {
        return kMostGainQ15;
    }
    return FxHigh(harmonicCount * kGainPerHarmonicQ31 - kGainOffsetQ31);
}

// Three harmonics to a band; the last band takes all that remain.
void DecodeVoicing(uint16_t voicing, ImbeParams& set) {
    const int lastBand = VoicingBandCount(set.harmonicCount) - 1;
    for (int i = 0; i < set.harmonicCount; ++i) {
        // The first band has the highest bit: with a last band of 3, harmonics 1 to 3 read bit 3,
        // and those from 10 on read bit 0.
        set.voiced[i] = (voicing >> (lastBand - std::min(i / 3, lastBand)) & 1) != 0;
    }
}

}  // namespace

std::optional<ImbeParams> ParameterDecoder::Decode(InformationBits bits) {
    const std::optional<QuantiserValues> values = ReadQuantiserValues(bits);
    if (!values) {
        return std::nullopt;
    }

    ImbeParams set;
    set.harmonicCount = HarmonicCount(values->pitch / 4);
    // This is 2 / (pitch + 39.5) cycles per sample: pitch 0 gives 0.0506, or 26546 in Q19, about
    // 405 Hz.
    set.fundamentalQ19 = FxDivMagHalf(1 << 23, static_cast<int16_t>(4 * values->pitch + 158));
    DecodeVoicing(values->voicing, set);
    DecodeResiduals(*values, set.Amplitudes());
    AddPrediction(set.Amplitudes());

    // Entries past the last harmonic hold its level. The fill must come before the copy, which it
    // would otherwise wipe out.
    previousLogAmplitudes_.fill(set.Amplitudes().back());
    std::ranges::copy(set.Amplitudes(), previousLogAmplitudes_.begin());
    previousHarmonicCount_ = set.harmonicCount;
    return set;
}

// The last frame's log amplitude between its harmonics. Below the first it is level.
int16_t ParameterDecoder::PreviousAt(int32_t harmonicQ16) const {
    const int harmonic = harmonicQ16 >> 16;
    const int below = previousLogAmplitudes_[std::max(harmonic - 1, 0)];
    const int above = previousLogAmplitudes_[std::min(harmonic, kMaxHarmonics - 1)];
    // With all 16 bits of the fraction, the product below could overflow 32 bits.
    const int fractionQ15 = (harmonicQ16 & 0xFFFF) >> 1;
    return static_cast<int16_t>(below + (((above - below) * fractionQ15 + 0x4000) >> 15));
}

// Only the shape is predicted. The level is sent whole in every frame.
void ParameterDecoder::AddPrediction(std::span<int16_t> residualsQ11) const {
    const auto count = static_cast<int16_t>(residualsQ11.size());
    // Harmonics are matched by their relative place in the spectrum: with 10 before and 20 now,
    // harmonic 3 falls at 1.5, halfway between the last frame's first two.
    const int32_t ratioQ16 = (previousHarmonicCount_ << 16) / count;
    // The mean below is summed over the whole array, so the entries past the count must be zero.
    std::array<int16_t, kMaxHarmonics> previous{};
    for (int i = 0; i < count; ++i) {
        previous[i] = PreviousAt((i + 1) * ratioQ16);
    }
    const int16_t mean = FxDivMag(FxVecSum(previous), count);
    const int16_t gainQ15 = PredictionGainQ15(count);

    for (int i = 0; i < count; ++i) {
        // The three terms are added with two bits of headroom.
        const int32_t prediction =
            (FxMult32Sat(gainQ15, previous[i]) >> 2) - (FxMult32Sat(gainQ15, mean) >> 2);
        const int32_t sum = FxShl32Sat((FxFromHigh(residualsQ11[i]) >> 2) + prediction, 2);
        residualsQ11[i] = std::clamp(FxHigh(sum), kMinLogAmplitude, kMaxLogAmplitude);
    }
}

}  // namespace imbe
