/*
 * Makes decoded log amplitudes linear, sharpens the spectrum at unchanged energy, then turns loud
 * harmonics voiced after bit errors and caps the sum of the amplitudes. The three public functions
 * work in place on one set and must run in the order in which they stand: the second needs linear
 * mantissas, and the third the average energy that the second has just updated. All amplitudes of
 * a set share one exponent.
 */
#include "imbe/Enhancement.h"

#include <algorithm>

#include "imbe/FixedPointKernel.h"

namespace imbe {
namespace {

// About 8192 squared steps of the PCM. As no mantissa exceeds 32767, a value with this exponent or
// less cannot lie above the floor, so NextAverage need only compare exponents.
constexpr BlockFloat16 kLeastAverageEnergy{32767, -17};

constexpr int16_t kCorrelationDampingQ15 = 22937;       // 0.7
constexpr BlockFloat32 kWeightConstant{1020269481, 0};  // 0.4751
constexpr int16_t kMinWeightQ14 = 8192;                 // 0.5
constexpr int16_t kMaxWeightQ14 = 19661;                // 1.2

constexpr int16_t kCleanRateQ15 = 164;  // 0.005
constexpr int16_t kNoisyRateQ15 = 410;  // 0.0125
constexpr int16_t kCleanFrameErrors = 3;
constexpr size_t kVoicingWord = 4;

constexpr int32_t kExcessiveSumQ10 = 20544 << 10;
constexpr int32_t kLimitedSumQ10 = 20480 << 10;

void Scale(ImbeParams& set, BlockFloat16 gain) {
    FxVecScaleQ15(set.Amplitudes(), set.Amplitudes(), gain.mantissa);
    set.amplitudeExponent += gain.exponent;
}

// R0
BlockFloat32 Energy(const ImbeParams& set) {
    const BlockFloat32 sum = FxVecDot(set.Amplitudes(), set.Amplitudes());
    return {sum.mantissa, sum.exponent + 2 * set.amplitudeExponent};
}

// R1 / R0, the spectrum's tilt. Being damped, it stays well clear of +-1, where the weights have no value.
int16_t CorrelationQ15(const ImbeParams& set, BlockFloat16 energy) {
    SplitAccumulator sum;
    for (int i = 0; i < set.harmonicCount; ++i) {
        const int16_t power = FxHigh(FxMult32Sat(set.amplitudes[i], set.amplitudes[i]));
        FxSplitAdd(sum, FxMult32Sat(power, set.CosineOf(i + 1)));
    }
    const int exponent = 2 * set.amplitudeExponent - FxSplitNormalize(sum);
    const BlockFloat16 ratio = FxDivide({FxMul32x16(sum.high, kCorrelationDampingQ15), exponent}, energy);
    return FxMantissaFor({FxFromHigh(ratio.mantissa), ratio.exponent}, 0);
}

// 0.95 of the average and 0.05 of the frame.
BlockFloat16 NextAverage(BlockFloat16 average, BlockFloat16 energy) {
    const BlockFloat32 kept{FxMulU16S16(62260, average.mantissa), average.exponent};
    // 0.05 is written as 0.8 x 2^-4, which uses the factor's full 16 bits.
    const BlockFloat32 added{FxMulU16S16(52428, energy.mantissa), energy.exponent - 4};
    const int exponent = std::max(kept.exponent, added.exponent) + 1;
    const BlockFloat16 next = FxNarrow({FxShl32Sat(kept.mantissa, kept.exponent - exponent) +
                                            FxShl32Sat(added.mantissa, added.exponent - exponent),
                                        exponent});
    return next.mantissa == 0 || next.exponent <= kLeastAverageEnergy.exponent ? kLeastAverageEnergy : next;
}

// Each harmonic is weighted by how far it stands out from a one-pole model of the spectrum. With r = R1 / R0:
//
//   W^4 = M^2 x 0.4751 / (f0 R0 (1 - r^2)) x (1 + r^2 - 2 r cos(2 pi f0 l))
void ApplyWeights(ImbeParams& set, BlockFloat16 energy) {
    const int16_t r = CorrelationQ15(set, energy);
    const int32_t rSquared = FxMult32Sat(r, r);
    const BlockFloat16 residue = FxNarrow(FxMultiply(energy, {FxHigh(INT32_MAX - rSquared), 0}));
    const BlockFloat16 scale =
        FxDivide(kWeightConstant, FxNarrow(FxMultiply(residue, {set.fundamentalQ19, -4})));

    for (int i = 0; i < set.harmonicCount; ++i) {
        int16_t weightQ14 = 1 << 14;
        if (i >= set.harmonicCount / 8) {
            // Two Q15 factors give Q30, which read as Q29 is already doubled: the 2 r cos of the
            // formula. With r within +-0.7 the sum lies between 0.09 and 2.89, so it is positive
            // for the root and fits Q29.
            const int32_t tiltQ29 = (1 << 29) + (rSquared >> 2) - r * set.CosineOf(i + 1);
            const BlockFloat16 root = FxNarrow(FxSqrt(FxMultiply(scale, FxNarrow({tiltQ29, 2}))));
            // The root is W^2 / M, so one more factor M and one more square root give W.
            const BlockFloat32 weight = FxSqrt(FxMultiply(root, {set.amplitudes[i], set.amplitudeExponent}));
            weightQ14 = std::clamp(FxMantissaFor(weight, 1), kMinWeightQ14, kMaxWeightQ14);
        }
        // Q14 times Q15 halves every mantissa, even where the weight is 1, which leaves room for a
        // weight of 1.2. The increment of the exponent after the loop makes up for it.
        set.amplitudes[i] = FxHigh(FxMult32Sat(weightQ14, set.amplitudes[i]));
    }
    ++set.amplitudeExponent;
}

// In steps of the PCM: 2^5.5 x energy^0.375, lowered as the errors grow.
int16_t VoicingThreshold(BlockFloat16 averageEnergy, const ErrorRecord& errors) {
    constexpr int kIntegerBits = 5;
    constexpr int16_t kLimitQ10 = 15359;
    const int16_t logEnergyQ10 =
        FxLog2To16({averageEnergy.mantissa, averageEnergy.exponent + 30}, kIntegerBits);
    const int32_t logQ26 = FxConstant(5.5, 26) + logEnergyQ10 * FxConstant(0.375, 16);

    const bool noisy = errors.corrections.perWord[kVoicingWord] > 0 || errors.rateQ15 >= kNoisyRateQ15;
    // The lowering of 400 x rate meets the fixed 5 at the noisy rate, 0.0125. An average of 75000
    // gives 2^11.57, about 3050 steps, without errors, and a 32nd of that, about 95, when noisy.
    const int32_t loweringQ26 = noisy ? FxConstant(5, 26) : errors.rateQ15 * FxConstant(400, 11);
    const int16_t logQ10 = FxHigh(FxRound32(FxSub32Sat(logQ26, loweringQ26)));
    return FxPow2To16(std::clamp<int16_t>(logQ10, -kLimitQ10, kLimitQ10), kIntegerBits, 15);
}

}  // namespace

void ConvertToLinear(ImbeParams& set) {
    constexpr int16_t kLeast = -kMaxLogAmplitude;
    // The least exponent that keeps the loudest mantissa below 1. A log of 10.5 gives 11, a
    // mantissa of 2^-0.5 or 23170, and a final exponent of -4: 23170 / 16 = 1448 = 2^10.5. The set
    // must have at least one harmonic.
    const int exponent = (std::max(std::ranges::max(set.Amplitudes()), kLeast) >> kLogFractionBits) + 1;
    for (int16_t& amplitude : set.Amplitudes()) {
        amplitude = FxPow2To16(std::max(amplitude, kLeast), kLogIntegerBits, exponent);
    }
    set.amplitudeExponent = exponent - 15;
}

void EnhanceAmplitudes(ImbeParams& set, BlockFloat16& averageEnergy) {
    const BlockFloat32 energy = Energy(set);
    // Silent frames count in the average too, so this precedes the return that keeps zero energy
    // out of the divisions.
    averageEnergy = NextAverage(averageEnergy, FxNarrow(energy));
    if (energy.mantissa == 0) {
        return;
    }

    ApplyWeights(set, FxNarrow(energy));
    FxVecNormalize(set.Amplitudes(), set.Amplitudes(), set.amplitudeExponent);
    const BlockFloat16 loss = FxDivide(energy, FxNarrow(Energy(set)));
    Scale(set, FxNarrow(FxSqrt({FxFromHigh(loss.mantissa), loss.exponent})));

    // With the exponent at most 0, even 56 mantissas of 32767 sum to 1834952, which still fits 32
    // bits as the Q10 sum in SmoothAmplitudes.
    if (set.amplitudeExponent > 0) {
        FxVecShiftDiffSat(set.Amplitudes(), set.Amplitudes(), set.amplitudeExponent, 0);
        set.amplitudeExponent = 0;
    }
}

void SmoothAmplitudes(ImbeParams& set, BlockFloat16 averageEnergy, const ErrorRecord& errors) {
    if (errors.rateQ15 > kCleanRateQ15 || errors.total > kCleanFrameErrors) {
        const int16_t threshold = VoicingThreshold(averageEnergy, errors);
        for (int i = 0; i < set.harmonicCount; ++i) {
            set.voiced[i] = set.voiced[i] || FxShl32Sat(set.amplitudes[i], set.amplitudeExponent) > threshold;
        }
    }

    const int32_t sumQ10 = FxShl32Sat(FxVecSum(set.Amplitudes()), set.amplitudeExponent + 10);
    if (sumQ10 >= kExcessiveSumQ10) {
        // A sum of 40960 gets a gain of 0.5. Sums from 20480 up to just under 20544 are left as
        // they are.
        Scale(set, FxDivide(FxNormalized({kLimitedSumQ10, 0}), FxNarrow({sumQ10, 0})));
    }
}

}  // namespace imbe
