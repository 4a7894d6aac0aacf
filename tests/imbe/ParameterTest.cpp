// The fixed-point parameters and their preparation, against the same formulas in floating point.
#include <gmock/gmock.h>

#include <cmath>
#include <initializer_list>
#include <numbers>

#include "imbe/Fixtures.h"
#include "imbe/PhaseRegeneration.h"
#include "imbe/QuantiserTables.h"

namespace {

using namespace imbe;
using testing::DoubleNear;
using testing::Pointwise;
using Vector = std::vector<double>;

constexpr double kTurn = 2 * std::numbers::pi;

std::optional<ImbeParams> Decode(ParameterDecoder& decoder, const tx::Bits& bits) {
    return decoder.Decode(InformationBits(bits));
}

Vector Amplitudes(const ImbeParams& set, int exponent) {
    Vector amplitudes;
    for (const int16_t mantissa : set.Amplitudes()) {
        amplitudes.push_back(std::ldexp(mantissa, exponent));
    }
    return amplitudes;
}

Vector Logs(const ImbeParams& set) {
    return Amplitudes(set, -kLogFractionBits);
}

Vector Linear(const ImbeParams& set) {
    return Amplitudes(set, set.amplitudeExponent);
}

double Fundamental(const ImbeParams& set) {
    return std::ldexp(set.fundamentalQ19, -19);
}

double Energy(const Vector& x) {
    return std::inner_product(x.begin(), x.end(), x.begin(), 0.0);
}

// A set with log amplitudes within two octaves of `level`.
ImbeParams RandomSet(uint32_t b0, double level, std::mt19937& random) {
    ImbeParams set{.harmonicCount = tx::ImbeHarmonicCount(b0),
                   .fundamentalQ19 = static_cast<int16_t>(std::ldexp(tx::ImbePitchHz(b0) / 8000, 19))};
    const double tilt = std::uniform_real_distribution(-2.0, 2.0)(random) / set.harmonicCount;
    for (int i = 0; i < set.harmonicCount; ++i) {
        set.amplitudes[i] = static_cast<int16_t>((level + tilt * i) * 2048 + random() % 4096 - 2048);
        set.voiced[i] = random() % 2;
    }
    return set;
}

TEST(Parameters, EveryAllocationFillsTheFrame) {
    for (int harmonics = kMinHarmonics; harmonics <= kMaxHarmonics; ++harmonics) {
        const auto row = BitAllocation(harmonics);
        EXPECT_EQ(std::accumulate(row.begin(), row.end(), VoicingBandCount(harmonics)), 73) << harmonics;
    }
}

TEST(Parameters, FollowTheFormulasAtEveryPitch) {
    std::mt19937 random(3);
    ParameterDecoder decoder;
    tx::ImbeQuantiser exact;
    // Each pitch several times over, after a higher, a lower and an equal one.
    for (uint32_t frame = 0; frame < 6 * kPitchCodes; ++frame) {
        const uint32_t b0 = frame % 3 == 0 ? random() % kPitchCodes : frame / 6;
        SCOPED_TRACE(b0);
        tx::ImbeCodes codes = RandomCodes(b0, random);
        // Speech keeps away from the ends of the quantisers, where the amplitudes would be limited.
        const std::vector<int> widths = tx::ImbeCodeWidths(b0);
        for (size_t m = 3; m < codes.size(); ++m) {
            codes[m] = widths[m] > 3 ? codes[m] / 4 + (3 << (widths[m] - 3)) : codes[m];
        }

        const ImbeParams set = Decode(decoder, tx::PrioritiseImbeCodes(codes)).value();
        ASSERT_NEAR(Fundamental(set) * 8000, tx::ImbePitchHz(b0), 0.016);
        ASSERT_THAT(Logs(set), Pointwise(DoubleNear(0.06), exact.Dequantise(codes)));
        for (int l = 1; l <= set.harmonicCount; ++l) {
            const int band = l <= 36 ? (l + 2) / 3 : 12;
            ASSERT_EQ(set.voiced[l - 1], codes[1] >> (widths[1] - band) & 1) << l;
        }
    }
}

TEST(Parameters, ExtremeCodesAreLimitedAndDoNotWrap) {
    ParameterDecoder decoder;
    tx::ImbeCodes codes;
    for (const int width : tx::ImbeCodeWidths(0)) {
        codes.push_back(codes.empty() ? 0 : (1U << width) - 1);
    }
    for (int frame = 0; frame < 5; ++frame) {
        EXPECT_EQ(Decode(decoder, tx::PrioritiseImbeCodes(codes))->amplitudes[0], kMaxLogAmplitude);
    }
}

TEST(Parameters, APitchCodeBeyondVoiceLeavesThePredictionAlone) {
    std::mt19937 random(4);
    const tx::Bits voice = tx::PrioritiseImbeCodes(RandomCodes(100, random));
    ParameterDecoder disturbed;
    Decode(disturbed, voice);
    ParameterDecoder undisturbed = disturbed;
    for (uint64_t coarsePitch = 52; coarsePitch < 64; ++coarsePitch) {
        EXPECT_FALSE(Decode(disturbed, tx::Pack({{coarsePitch, 6}, {random(), 82}})));
    }
    EXPECT_EQ(Decode(disturbed, voice)->amplitudes, Decode(undisturbed, voice)->amplitudes);
}

TEST(Parameters, PhasesAreTheHilbertTransformOfTheEnvelope) {
    std::mt19937 random(5);
    for (uint32_t b0 = 0; b0 < kPitchCodes; b0 += 4) {
        const ImbeParams set = RandomSet(b0, 4, random);
        const auto envelope = [&, logs = Logs(set)](int l) {
            l = l > 64 ? 128 - l : std::abs(l);
            const int last = std::min(l, set.harmonicCount);
            if (l == 0) {
                return 0.0;
            }
            const double noiseGain = set.voiced[last - 1] ? 0 : std::log2(256 * Fundamental(set)) / 2;
            return std::max(logs[last - 1] + noiseGain - 0.7212 * (l - last), -16.0);
        };
        const HarmonicPhases phases = RegeneratePhases(set);
        for (int l = 1; l <= set.harmonicCount; ++l) {
            double radians = 0;
            for (int m = 1; m <= 19; m += 2) {
                radians += 0.4413 / m * (envelope(l + m) - envelope(l - m));
            }
            ASSERT_NEAR(std::remainder(phases[l - 1] / 32768.0 - radians / kTurn, 1), 0, 0.002)
                << b0 << " " << l;
        }
    }
}

Vector Enhanced(Vector m, double f0) {
    const double r0 = Energy(m);
    double r1 = 0;
    for (size_t l = 1; l <= m.size(); ++l) {
        r1 += 0.7 * m[l - 1] * m[l - 1] * std::cos(kTurn * f0 * l);
    }
    const double k = 0.4751 / (r0 * (r0 * r0 - r1 * r1) * f0);
    for (size_t l = m.size() / 8 + 1; l <= m.size(); ++l) {
        const double model = k * (r0 * r0 + r1 * r1 - 2 * r0 * r1 * std::cos(kTurn * f0 * l));
        m[l - 1] *= std::clamp(std::sqrt(m[l - 1]) * std::pow(model, 0.25), 0.5, 1.2);
    }
    const double gain = std::sqrt(r0 / Energy(m));
    std::ranges::transform(m, m.begin(), [=](double x) { return x * gain; });
    return m;
}

TEST(Enhancement, FollowsTheFormulasAtEveryPitchAndLevel) {
    std::mt19937 random(6);
    BlockFloat16 average = kInitialEnergy;
    double exactAverage = 75000;
    for (uint32_t b0 = 0; b0 < kPitchCodes; ++b0) {
        SCOPED_TRACE(b0);
        ImbeParams set = RandomSet(b0, b0 < 80 ? -4.0 + b0 % 3 : b0 % 21 - 10.0, random);
        Vector exact = Logs(set);
        std::ranges::transform(exact, exact.begin(), [](double log) { return std::exp2(log); });
        exact = Enhanced(exact, Fundamental(set));
        exactAverage = std::max(0.95 * exactAverage + 0.05 * Energy(exact), 8192.0);

        ConvertToLinear(set);
        EnhanceAmplitudes(set, average);
        ASSERT_NEAR(std::ldexp(average.mantissa, average.exponent + 15) / exactAverage, 1, 0.005);
        for (int i = 0; i < set.harmonicCount; ++i) {
            ASSERT_NEAR(Linear(set)[i] / exact[i], 1, 0.015) << i;
        }
    }
}

TEST(Smoothing, ErrorsMakeLoudHarmonicsVoiced) {
    const double base = std::pow(75000, 0.375);
    const struct {
        ErrorRecord errors;
        double threshold;
    } cases[] = {
        {{.corrections = {}, .total = 3, .rateQ15 = 164}, INFINITY},
        {{.corrections = {}, .total = 4, .rateQ15 = 48}, 45.255 * base / std::exp(277.26 * 48 / 32768)},
        {{.corrections = {}, .total = 0, .rateQ15 = 300}, 45.255 * base / std::exp(277.26 * 300 / 32768)},
        {{.corrections = {{0, 0, 0, 0, 1}}, .total = 1, .rateQ15 = 300}, 1.414 * base},
        {{.corrections = {}, .total = 0, .rateQ15 = 2000}, 1.414 * base},
    };
    for (const auto& entry : cases) {
        const double level = std::min(entry.threshold, 5000.0);
        ImbeParams set{.harmonicCount = 9, .fundamentalQ19 = 26000, .amplitudeExponent = -2};
        set.amplitudes = {static_cast<int16_t>(4 * level * 0.98), static_cast<int16_t>(4 * level * 1.02)};
        SmoothAmplitudes(set, kInitialEnergy, entry.errors);
        EXPECT_FALSE(set.voiced[0]) << "case " << &entry - cases;
        EXPECT_EQ(set.voiced[1], std::isfinite(entry.threshold)) << "case " << &entry - cases;
    }
}

TEST(Smoothing, TheSumOfTheAmplitudesIsLimited) {
    for (const int16_t amplitude : std::initializer_list<int16_t>{366, 367, 32767}) {
        ImbeParams set{.harmonicCount = 56, .fundamentalQ19 = 4300};
        set.amplitudes.fill(amplitude);
        SmoothAmplitudes(set, kInitialEnergy, {});
        EXPECT_NEAR(Linear(set)[0], amplitude == 366 ? 366 : 20480.0 / 56, amplitude == 366 ? 0 : 0.8);
    }
}

}  // namespace
