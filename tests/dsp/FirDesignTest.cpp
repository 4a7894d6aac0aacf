/*
 * Checks filter designs by their results: setters configure a filter, its coefficients are read
 * back, and their frequency response is summed straight from the taps and held against pass and
 * stop bands. The response is divided by the requested gain and counted from the centre tap, so an
 * ideal pass band equals the complex number 1 and an error in phase counts like an error in level.
 * The setters are tested for rounding, clamping and refusal by reading the parameters again after
 * the calls. Window generation and the search for resampling factors are tested on their own,
 * without a filter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <numbers>

#include "dsp/ResampleRatio.h"
#include "dsp/TFIR_F32.h"
#include "dsp/TestSignals.h"

namespace {

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Relative to the gain asked for, and without the delay up to the centre tap.
std::complex<double> Response(const TFIRBase& filter, double frequencyHz) {
    const FirParameters& parameters = filter.Parameters();
    const double step = -2 * std::numbers::pi * frequencyHz / parameters.WorkingRateHz();
    // The centre tap has index tapCount / 2 - 1, because the last tap is a padding zero. Four taps
    // get the times -1, 0, 1 and 2.
    double time = 1 - parameters.tapCount / 2.0;
    std::complex<double> sum;
    for (const double tap : filter.Coefficients()) {
        sum += tap * std::polar(1.0, step * time++);
    }
    // Stuffing zeros between the samples divides the level by the interpolation factor, so the
    // taps carry that factor on top of the gain. Both are taken out here.
    return sum / (parameters.gain * parameters.interpolation);
}

// A response of exactly zero gives minus infinity, which still passes a check for less than -90.
double LevelDb(const TFIRBase& filter, double frequencyHz) {
    return 20 * std::log10(std::abs(Response(filter, frequencyHz)));
}

struct Band {
    double fromHz;
    double toHz;
};

// Probes 24 evenly spaced frequencies per band, both ends included. A failed ASSERT leaves just
// this function, so the caller goes on with its next case.
void ExpectMask(const TFIRBase& filter, const std::vector<Band>& pass, const std::vector<Band>& stop) {
    constexpr int kSteps = 23;
    for (int step = 0; step <= kSteps; ++step) {
        for (const Band& band : pass) {
            const double frequencyHz = std::lerp(band.fromHz, band.toHz, 1.0 * step / kSteps);
            // The complex difference also catches a wrong delay or sign. 0.005 is about 0.04 dB of
            // level error.
            ASSERT_LT(std::abs(Response(filter, frequencyHz) - 1.0), 0.005) << frequencyHz << " Hz";
        }
        for (const Band& band : stop) {
            const double frequencyHz = std::lerp(band.fromHz, band.toHz, 1.0 * step / kSteps);
            ASSERT_LT(LevelDb(filter, frequencyHz), -90) << frequencyHz << " Hz";
        }
    }
    // The design is symmetric about its centre and so has an odd length; a zero fills it up to the
    // even tap count.
    EXPECT_EQ(filter.Coefficients().back(), 0);
}

// At 32000 Hz, with cut-offs at 2000 and 5000 Hz.
TFIR_F32 MakeFilter(FilterType type, Ratio ratio = {1, 1}) {
    TFIR_F32 filter;
    // The taps run at the working rate, which grows with the interpolation. Scaling their number
    // by it keeps the transition bands equally wide in hertz, so the masks can use similar margins
    // at different ratios.
    filter.SetTapCount(512 * ratio.up);
    filter.SetRateRatio(ratio.up, ratio.down);
    filter.SetLowCutoff(2000);
    filter.SetGain(2.5);
    filter.SetFilterType(type);
    return filter;
}

// The masks leave at least 300 Hz on either side of an edge. A resampling pass-through has its
// edge at half the lower of the two rates: 16000 Hz at 3/1, but 8000 Hz at 1/2. When
// interpolating, high-pass and band-stop filters must also remove the images above 16000 Hz.
TEST(FirDesign, EachTypeKeepsItsMask) {
    const struct {
        FilterType type;
        Ratio ratio;
        std::vector<Band> pass;
        std::vector<Band> stop;
    } cases[] = {
        {FilterType::PassThrough, {1, 1}, {{0, 16000}}, {}},
        {FilterType::PassThrough, {3, 1}, {{0, 15700}}, {{16300, 48000}}},
        {FilterType::PassThrough, {1, 2}, {{0, 7700}}, {{8300, 16000}}},
        {FilterType::LowPass, {1, 1}, {{0, 4700}}, {{5300, 16000}}},
        {FilterType::LowPass, {3, 2}, {{0, 4700}}, {{5300, 48000}}},
        {FilterType::HighPass, {1, 1}, {{2300, 16000}}, {{0, 1700}}},
        {FilterType::HighPass, {2, 1}, {{2300, 15700}}, {{0, 1700}, {16300, 32000}}},
        {FilterType::BandPass, {1, 1}, {{2300, 4700}}, {{0, 1700}, {5300, 16000}}},
        {FilterType::BandStop, {1, 1}, {{0, 1700}, {5300, 16000}}, {{2300, 4700}}},
        {FilterType::BandStop, {2, 1}, {{300, 1700}, {5300, 15700}}, {{2300, 4600}, {16300, 32000}}},
        {FilterType::CustomMagnitude, {1, 1}, {{300, 16000}}, {}},
    };
    for (const auto& [type, ratio, pass, stop] : cases) {
        SCOPED_TRACE(testing::Message()
                     << "type " << static_cast<int>(type) << ", " << ratio.up << "/" << ratio.down);
        ExpectMask(MakeFilter(type, ratio), pass, stop);
    }
}

TEST(FirDesign, TheLongestVoiceResamplerIsAsCleanAsAShortOne) {
    TFIR_F32 filter;
    filter.SetFilterType(FilterType::LowPass);
    // Also pulls the default high cut-off of 5000 Hz down to half this rate, 4000 Hz, which is the
    // middle of the gap in the mask below.
    filter.SetInputRate(8000);
    filter.SetRateRatio(441, 80);
    filter.SetTapCount(512 * 441 / 6);
    // The stop band is split to put probes 1113 Hz apart next to the edge. Undivided, up to half
    // the working rate of 3528000 Hz, they would be 76 kHz apart.
    ExpectMask(filter, {{0, 3600}}, {{4400, 30000}, {30000, 1764000}});
}

TEST(FirDesign, HilbertTransformerTurnsThePhaseByAQuarter) {
    const TFIR_F32 filter = MakeFilter(FilterType::Hilbert);
    // The response of real taps is real at 0 Hz and at half the rate, so it cannot be -j there.
    // The probes stay 300 Hz inside both.
    for (const double frequencyHz : {300, 3000, 8000, 15700}) {
        EXPECT_LT(std::abs(Response(filter, frequencyHz) - std::complex<double>(0, -1)), 0.005)
            << frequencyHz;
    }
}

TEST(FirDesign, MovingAverageAndEmptyLowPass) {
    TFIR_F32 filter;
    const auto taps = [&] { return std::vector(filter.Coefficients().begin(), filter.Coefficients().end()); };
    filter.SetTapCount(4);
    filter.SetFilterType(FilterType::MovingAverage);
    EXPECT_EQ(taps(), (std::vector{1.0 / 3, 1.0 / 3, 1.0 / 3, 0.0}));
    filter.SetFilterType(FilterType::LowPass);
    // With no band left the taps must be plain zeros. A NaN, as from dividing by their sum, would
    // compare unequal.
    filter.SetHighCutoff(0);
    EXPECT_EQ(taps(), std::vector<double>(4));
}

TEST(FirDesign, SlopeTiltsThePassBand) {
    for (const FilterType type : {FilterType::HighPass, FilterType::BandPass}) {
        TFIR_F32 filter = MakeFilter(type);
        // The slope is in dB per octave, counted from the low cut-off at 2000 Hz: 2828 Hz is half
        // an octave up (-3 dB), 4000 Hz one octave (-6 dB) and 16000 Hz three (-18 dB).
        filter.SetSlope(-6);
        EXPECT_LT(LevelDb(filter, 1500), -90);
        EXPECT_NEAR(LevelDb(filter, 2828), -3, 0.3);
        EXPECT_NEAR(LevelDb(filter, 4000), -6, 0.3);
        if (type == FilterType::HighPass) {
            EXPECT_NEAR(LevelDb(filter, 16000), -18, 0.3);
        } else {
            EXPECT_LT(LevelDb(filter, 5500), -90);
        }
    }
}

TEST(FirDesign, CustomMagnitudeIsFollowed) {
    TFIR_F32 filter = MakeFilter(FilterType::CustomMagnitude);
    std::vector<double> ramp(256);
    for (size_t bin = 0; bin < ramp.size(); ++bin) {
        ramp[bin] = static_cast<double>(bin) / 256;
    }
    // 512 taps take 256 magnitudes, one for each 62.5 Hz. A span of another length is refused.
    EXPECT_FALSE(filter.SetCustomMagnitude(std::span(ramp).first(255)));
    ASSERT_TRUE(filter.SetCustomMagnitude(ramp));
    for (const double frequencyHz : {1000, 8000, 15000}) {
        // 1000 Hz falls on bin 16, and 16 / 256 equals 1000 / 16000.
        EXPECT_NEAR(Response(filter, frequencyHz).real(), frequencyHz / 16000, 0.005);
    }
}

// The correction's table was measured on real designs, so this also checks the shape of every window.
TEST(FirDesign, CorrectedCutoffIs9DbDownWithEveryWindow) {
    // Runs until the first number that is no window, so a window added at the end of the
    // enumeration is tested without a change here.
    for (unsigned window = 0; IsKnown(static_cast<WindowType>(window)); ++window) {
        TFIR_F32 filter = MakeFilter(FilterType::LowPass);
        ASSERT_TRUE(filter.SetWindow(static_cast<WindowType>(window)));
        filter.SetCutoffCorrection(true);
        const bool flatTop = filter.Parameters().window == WindowType::FlatTop;
        // A windowed sinc is normally about 6 dB down at its cut-off, so a correction without
        // effect fails here too.
        EXPECT_NEAR(LevelDb(filter, 5000), flatTop ? -12.04 : -9.01, 0.01) << "window " << window;
    }
}

TEST(FirDesign, SettersRoundClampAndRefuse) {
    TFIR_F32 filter;
    // A reference, so it shows the filter's state after each later call.
    const FirParameters& parameters = filter.Parameters();
    // Counts go up to a multiple of 4 and are at least 4. The one with just the top bit set ends
    // at that minimum too.
    for (const auto& [asked, got] : {std::pair{0U, 4U}, {5, 8}, {3, 4}, {64, 64}, {0x80000000, 4}}) {
        EXPECT_TRUE(filter.SetTapCount(asked));
        EXPECT_EQ(parameters.tapCount, got);
    }

    // Stored in lowest terms, as 2/1. The refused calls below must leave this ratio, the rate, the
    // type and the cut-offs as they are.
    EXPECT_TRUE(filter.SetRateRatio(6, 3));
    for (const double rateHz : {0.0, -8000.0, kNan, kInfinity}) {
        EXPECT_FALSE(filter.SetInputRate(rateHz));
    }
    EXPECT_FALSE(filter.SetRateRatio(0, 1));
    EXPECT_FALSE(filter.SetRateRatio(1, 0));
    EXPECT_FALSE(filter.SetFilterType(static_cast<FilterType>(8)));
    EXPECT_FALSE(filter.SetWindow(static_cast<WindowType>(13)));
    filter.SetHighCutoff(kNan);
    EXPECT_EQ(filter.LastError(), FirError::InvalidParameter);
    EXPECT_EQ(parameters.interpolation, 2U);
    EXPECT_EQ(parameters.OutputRateHz(), 64000);
    EXPECT_EQ(parameters.type, FilterType::BandPass);

    const auto cutoffs = [&] {
        return std::pair<double, double>(parameters.lowCutoffHz, parameters.highCutoffHz);
    };
    EXPECT_EQ(cutoffs(), std::pair(300.0, 5000.0));
    // The limit is half the lower of the input and output rates: 16000 Hz here, 4000 Hz at 1/4,
    // and 100 Hz once the input runs at 800 Hz. The low cut-off obeys it as well and does not stay
    // above the high one, so -5 brings both to 0.
    filter.SetHighCutoff(kInfinity);
    EXPECT_EQ(cutoffs(), std::pair(300.0, 16000.0));
    filter.SetRateRatio(1, 4);
    EXPECT_EQ(cutoffs(), std::pair(300.0, 4000.0));
    filter.SetInputRate(800);
    EXPECT_EQ(cutoffs(), std::pair(100.0, 100.0));
    filter.SetHighCutoff(-5);
    EXPECT_EQ(cutoffs(), std::pair(0.0, 0.0));
    EXPECT_EQ(filter.LastError(), FirError::None);
}

TEST(WindowFunction, PartsOfOddAndEvenWindows) {
    // Returns the window in whole percent, cut to the count that MakeWindow reports. Value i of
    // the rising side is (2i + 1) / length: 20, 60, 100 for length 5 and 25, 75 for length 4. Both
    // halves of an odd window include its centre.
    const auto triangle = [](size_t length, WindowPart part) {
        std::vector<double> values(5);
        values.resize(MakeWindow({}, WindowType::Triangular, values, length, part));
        std::vector<long> percent;
        percent.reserve(values.size());
        for (const double value : values) {
            percent.push_back(std::lround(100 * value));
        }
        return percent;
    };
    using Percent = std::vector<long>;
    EXPECT_EQ(triangle(5, WindowPart::LeftHalf), (Percent{20, 60, 100}));
    EXPECT_EQ(triangle(5, WindowPart::RightHalf), (Percent{100, 60, 20}));
    EXPECT_EQ(triangle(5, WindowPart::Whole), (Percent{20, 60, 100, 60, 20}));
    EXPECT_EQ(triangle(4, WindowPart::Whole), (Percent{25, 75, 75, 25}));
    EXPECT_EQ(triangle(1, WindowPart::Whole), (Percent{100}));
    EXPECT_EQ(triangle(0, WindowPart::Whole), Percent{});
    // Six values do not fit the buffer of five, so the count is 0, as it is for an unknown part.
    EXPECT_EQ(triangle(6, WindowPart::Whole), Percent{});
    EXPECT_EQ(triangle(5, static_cast<WindowPart>(4)), Percent{});
}

TEST(ResampleRatio, FindsTheSmallestFactorsOrGivesUp) {
    // An `up` of 0 marks a search that must fail. Pi needs a denominator far beyond an int when
    // the tolerance is 0, while 2147483647 is the largest factor that still fits.
    const struct {
        double inHz, outHz, toleranceHz;
        int up, down;
    } cases[] = {
        {8000, 48000, 0, 6, 1},      {44100, 96000, 0, 320, 147}, {96000, 96000, 0, 1, 1},
        {192000, 96000, 0, 1, 2},    {8000, 44100, 0, 441, 80},   {8000, 2147483647, 0, 2147483647, 8000},
        {5512.5, 8000, 0, 640, 441}, {8000, 44100, 400, 50, 9},   {0, 8000, 0, 0, 0},
        {8000, -1, 0, 0, 0},         {kNan, 8000, 0, 0, 0},       {8000, kInfinity, 0, 0, 0},
        {8000, 8000, -1, 0, 0},      {1e300, 1, 0, 0, 0},         {1, std::numbers::pi, 0, 0, 0},
    };
    for (const auto& test : cases) {
        // Starting from -1 shows that a failed search also writes its outputs, as zeros.
        int up = -1;
        int down = -1;
        EXPECT_EQ(FindResampleRatio(&up, &down, test.inHz, test.outHz, test.toleranceHz), test.up != 0);
        EXPECT_EQ(std::pair(up, down), std::pair(test.up, test.down)) << test.inHz << " to " << test.outHz;
    }
}

}  // namespace
