#include "imbe/UnvoicedSynthesizer.h"

#include <algorithm>

#include "imbe/FixedPointKernel.h"

namespace imbe {
namespace {

// The square root of a ramp: it is applied before the transform and again after it.
constexpr auto kWindow = []() consteval {
    std::array<int16_t, kFadeLength + 1> window{};
    for (int i = 1; i <= kFadeLength; ++i) {
        double root = 1;
        for (int round = 0; round < 10; ++round) {
            root = (root + i / (kFadeLength * root)) / 2;
        }
        window[i] = static_cast<int16_t>(std::min(FxConstant(root, 15), INT16_MAX));
    }
    return window;
}
();

constexpr int kBinCount = 128;
constexpr int kLowCutBinsQ11 = 7365;
constexpr int kFirstBin = kLowCutBinsQ11 >> 11;
constexpr int kEndBin = kBinCount - 7;

// With this gain a band of noise has the power of a tone of the same amplitude, at any pitch. (Reading the
// amplitude as a density instead puts breath and background some 5 dB higher over the vowels than an
// independent decode of the same calls has them.)
constexpr int32_t kGainPerHarmonicAndSampleQ14 = 34486;  // 2.105

std::span<int16_t> Bins(std::span<int16_t> spectrum, size_t first, size_t end) {
    return spectrum.subspan(2 * first, 2 * (end - first));
}

// Makes `level` the root mean square of the bins' magnitudes.
void SetBandLevel(std::span<int16_t> band, BlockFloat16 level, int exponent) {
    const BlockFloat16 energy = FxNarrow(FxVecDot(band, band));
    const BlockFloat32 binCount = FxNormalized({static_cast<int32_t>(band.size() / 2), 31});
    const BlockFloat16 ratio = FxDivide(binCount, energy);
    const BlockFloat16 flattening = FxNarrow(FxSqrt({FxFromHigh(ratio.mantissa), ratio.exponent}));
    FxVecScaleShift(band, band, FxNarrow(FxMultiply(flattening, level)), exponent);
}

// Returns the new exponent. The old one is of no account, as every band is given a level of its own.
int ShapeSpectrum(std::span<int16_t> spectrum, const ImbeParams& set, std::span<const int16_t> amplitudes,
                  int chunkLength) {
    const BlockFloat16 gain =
        FxNarrow(FxSqrt({set.harmonicCount * chunkLength * kGainPerHarmonicAndSampleQ14, 31 - 14}));
    // A band has at most 13 bins, so that none of them can exceed four times its level.
    const int exponent = set.amplitudeExponent + FxVecHeadroom(amplitudes) + gain.exponent + 2;

    const int32_t spacingQ16 = set.fundamentalQ19 * 32;
    int32_t edgeQ16 = spacingQ16 / 2 + 0x8000;
    const int firstBin = std::max<int>(FxHigh(edgeQ16), kFirstBin);
    for (const int16_t amplitude : amplitudes) {
        const std::span<int16_t> band = Bins(spectrum, FxHigh(edgeQ16), FxHigh(edgeQ16 + spacingQ16));
        edgeQ16 += spacingQ16;
        if (amplitude == 0) {
            std::ranges::fill(band, 0);
        } else {
            SetBandLevel(band, FxNarrow(FxMultiply({amplitude, set.amplitudeExponent}, gain)), exponent);
        }
    }
    std::ranges::fill(Bins(spectrum, 0, firstBin), 0);
    std::ranges::fill(Bins(spectrum, std::min<int>(FxHigh(edgeQ16), kEndBin), kBinCount), 0);
    return exponent;
}

}  // namespace

void UnvoicedSynthesizer::AddTo(Chunk chunk, const ImbeParams& set) {
    std::array<int16_t, kMaxHarmonics> unvoiced{};
    for (int i = 0; i < set.harmonicCount; ++i) {
        unvoiced[i] = set.voiced[i] ? int16_t{0} : set.amplitudes[i];
    }

    Block block = NextNoise(chunk.Length());
    int exponent = kSilentExponent;
    if (FxVecSum(unvoiced) != 0) {
        FxFftRealForward(block, 0, kLog2FftSize);
        exponent = ShapeSpectrum(block, set, std::span(unvoiced).first(set.harmonicCount), chunk.Length());
        exponent = FxFftRealInverse(block, exponent, kLog2FftSize);
    }
    if (exponent <= kSilentExponent) {
        block.fill(0);
    }
    OverlapAdd(chunk, block, exponent);
}

UnvoicedSynthesizer::Block UnvoicedSynthesizer::NextNoise(int chunkLength) {
    static_assert(kMaxChunkLength + kFadeLength <= kFftSize);
    Block block{};
    size_t position = kFadeStart;
    for (int i = 0; i < kFadeLength; ++i) {
        block[position++] = FxHigh(FxMult32Sat(noiseTail_[i], kWindow[i]));
    }
    for (int i = kFadeLength; i < chunkLength; ++i) {
        block[position++ % kFftSize] = static_cast<int16_t>(noise_.Next());
    }
    for (int i = 0; i < kFadeLength; ++i) {
        noiseTail_[i] = static_cast<int16_t>(noise_.Next());
        block[position++ % kFftSize] = FxHigh(FxMult32Sat(noiseTail_[i], kWindow[kFadeLength - i]));
    }
    return block;
}

void UnvoicedSynthesizer::OverlapAdd(Chunk chunk, const Block& block, int exponent) {
    size_t position = 0;
    for (int32_t& sample : chunk.BeforeFade()) {
        Mix(sample, FxFromHigh(overlap_[position++]), overlapExponent_);
    }
    for (int32_t& sample : chunk.Fade()) {
        Mix(sample, FxMult32Sat(overlap_[position], kWindow[kFadeEnd - position]), overlapExponent_);
        Mix(sample, FxMult32Sat(block[position], kWindow[position - kFadeStart]), exponent);
        ++position;
    }
    for (int32_t& sample : chunk.AfterFade()) {
        Mix(sample, FxFromHigh(block[position++]), exponent);
    }

    for (int16_t& sample : overlap_) {
        sample = block[position++ % kFftSize];
    }
    overlapExponent_ = exponent;
}

}  // namespace imbe
