// The sound that comes out: its levels, its joins, and what takes the place of bad frames.
#include <gmock/gmock.h>

#include <cmath>
#include <complex>
#include <numbers>

#include "imbe/Fixtures.h"
#include "imbe_encoder/Vowels.h"

namespace {

using namespace imbe;
using Sound = std::vector<double>;

constexpr double kPi = std::numbers::pi;
constexpr size_t kFrame = ImbeFrameIo::kNominalLength;

// The initial 0.0 makes the sum a double. The span must not be empty, since the sum is divided by
// its size.
double Rms(std::span<const double> sound) {
    return std::sqrt(std::inner_product(sound.begin(), sound.end(), sound.begin(), 0.0) / sound.size());
}

// The peak value of the sinusoid at one frequency.
double AmplitudeAt(std::span<const double> sound, double cyclesPerSample) {
    std::complex<double> sum;
    for (size_t i = 0; i < sound.size(); ++i) {
        // This window is never negative, as std::polar requires, and averages 1, so a steady
        // sinusoid of peak A adds up to A times size / 2 and the last line gives back A. Its
        // smooth ends keep neighbouring harmonics from leaking into the reading.
        const double window = 1 - std::cos(2 * kPi * i / sound.size());
        sum += sound[i] * std::polar(window, 2 * kPi * cyclesPerSample * i);
    }
    return 2 * std::abs(sum) / sound.size();
}

// Log amplitudes: `level` for the harmonics from `first` to `last`, and next to nothing for the others.
ImbeParams FlatSet(double pitchHz, double level, bool voiced, int first = 1, int last = kMaxHarmonics) {
    // The fundamental is in cycles per sample times 2^19: 200 Hz gives 200 / 8000 * 524288 =
    // 13107, with 3740 / 200 = 18 harmonics. From 500 Hz up it would no longer fit in int16_t.
    ImbeParams set{.harmonicCount = std::min(static_cast<int>(3740 / pitchHz), kMaxHarmonics),
                   .fundamentalQ19 = static_cast<int16_t>(std::ldexp(pitchHz / 8000, 19))};
    for (int l = 1; l <= set.harmonicCount; ++l) {
        // Amplitudes are base-2 logarithms in steps of 1/2048. Level 9 is stored as 18432 and
        // stands for 512; the -10 of the other harmonics is about a thousandth.
        set.amplitudes[l - 1] = static_cast<int16_t>((l >= first && l <= last ? level : -10) * 2048);
        set.voiced[l - 1] = voiced;
    }
    return set;
}

// Each call has its own synthesizer, so calls share no history, while the frames within one call
// do follow on from each other.
Sound Play(const std::vector<ImbeParams>& sets, size_t frameLength = kFrame) {
    Synthesizer synthesizer;
    Sound sound;
    for (const ImbeParams& set : sets) {
        std::vector<int16_t> pcm(frameLength);
        synthesizer.Play(set, {}, pcm);
        tx::Append(sound, pcm);
    }
    return sound;
}

// Without the first frame, in which it fades in.
Sound Held(const ImbeParams& set, size_t frames, size_t frameLength = kFrame) {
    const Sound sound = Play(std::vector(frames + 1, set), frameLength);
    return {sound.begin() + static_cast<ptrdiff_t>(frameLength), sound.end()};
}

// One harmonic sounds at a time, so whatever is measured belongs to it. The pitch codes go up in
// fours, and b0 / 4 steps through the eight lengths in turn: code 2 takes 160 samples, code 6
// takes 132, code 34 starts again at 160.
TEST(Synthesis, AHarmonicHasItsFrequencyAndAmplitudeAtEveryPitchAndFrameLength) {
    const size_t lengths[] = {160, 132, 160, 205, 160, 206, 160, 240};
    for (uint32_t b0 = 2; b0 < kPitchCodes; b0 += 4) {
        for (const int l : {1, 7, 8, tx::ImbeHarmonicCount(b0)}) {
            const ImbeParams set = FlatSet(tx::ImbePitchHz(b0), 9, true, l, l);
            const Sound sound = Held(set, 6, lengths[b0 / 4 % std::size(lengths)]);

            // Reading the wavetable by straight lines dulls its top.
            const double x = kPi * l / 128;
            // Straight lines between 128 points per period scale harmonic l by (sin x / x)^2,
            // which is 0.987 for harmonic 8 and about 0.51 for harmonic 56. Harmonics up to
            // OscillatorBank::kHarmonics are expected at full height.
            const double droop = l <= OscillatorBank::kHarmonics ? 1 : std::pow(std::sin(x) / x, 2);
            // The frequency comes from the rounded fundamental in the set, not from the pitch in
            // Hz, so rounding does not count as an error.
            const double amplitude = AmplitudeAt(sound, l * std::ldexp(set.fundamentalQ19, -19));
            // Level 9 means 2^9 = 512, and a voiced harmonic peaks at twice that. The tolerance of
            // 15 is about 1.5 %.
            ASSERT_NEAR(amplitude / droop, 2 * 512, 15) << "b0 " << b0 << ", harmonic " << l;
        }
    }
}

TEST(Synthesis, NoiseKeepsItsLevelThroughTheFrameAndStaysInItsBands) {
    for (const double pitchHz : {66.0, 150.0, 400.0}) {
        for (const size_t length : {132, 160, 240}) {
            SCOPED_TRACE(testing::Message() << pitchHz << " Hz, " << length << " samples");
            const ImbeParams set = FlatSet(pitchHz, 6, false);
            const Sound sound = Held(set, 150, length);
            // Level 6 is 64, and a harmonic of noise carries the power of a sinusoid with peak 2 *
            // 64, that is 2 * 64^2. At 400 Hz there are 9 harmonics, so the level is 64 *
            // sqrt(18), about 272.
            const double expected = 64 * std::sqrt(2 * set.harmonicCount);

            Sound quarters[4];
            for (size_t i = 0; i < sound.size(); ++i) {
                // Evaluated from left to right, this gives the quarter of the frame that the
                // sample lies in: with 132 samples, number 33 of any frame goes to quarter 1. A
                // dip or swell where noise frames overlap would show as unequal quarters.
                quarters[i % length * 4 / length].push_back(sound[i]);
            }
            for (const Sound& quarter : quarters) {
                EXPECT_NEAR(Rms(quarter) / expected, 1, 0.12);
            }
        }
    }

    // Harmonics 10 to 12 of 200 Hz are centred on 2000 to 2400 Hz. The probes at 1750 and 2650 Hz
    // lie 250 Hz outside these centres.
    const Sound band = Held(FlatSet(200, 8, false, 10, 12), 20);
    const auto levelAbout = [&](double hz) {
        Sound amplitudes;
        // The spectrum of noise is ragged, so one frequency says little; 21 of them across 100 Hz
        // are combined.
        for (int offsetHz = -50; offsetHz <= 50; offsetHz += 5) {
            amplitudes.push_back(AmplitudeAt(band, (hz + offsetHz) / 8000));
        }
        return Rms(amplitudes);
    };
    EXPECT_GT(levelAbout(2000), 10 * levelAbout(1750));
    EXPECT_GT(levelAbout(2400), 10 * levelAbout(2650));
}

// A sinusoid of slowly changing level and pitch is nearly cancelled by a notch at its frequency; a click is
// not.
double LargestKink(const Sound& sound, double hz) {
    double largest = 0;
    for (size_t i = 2; i < sound.size(); ++i) {
        // A sinusoid at exactly `hz` gives zero whatever its level and phase, while a sudden jump
        // by d out of silence gives the whole d.
        const double kink = sound[i] - 2 * std::cos(2 * kPi * hz / 8000) * sound[i - 1] + sound[i - 2];
        largest = std::max(largest, std::abs(kink));
    }
    return largest;
}

TEST(Synthesis, FramesJoinWithoutClicksWhateverChanges) {
    std::mt19937 random(7);
    for (const int harmonic : {1, 7, 8}) {
        for (const size_t length : {132, 160, 240}) {
            std::vector<ImbeParams> sets;
            for (int frame = 0; frame < 60; ++frame) {
                // Levels are 8, 9 or 10, and about one frame in five is a pause. The pitch runs
                // from 66 to 89 Hz, around the 78 Hz of the notch below.
                const double level = 10 - static_cast<double>(random() % 3);
                const bool pause = random() % 5 == 0;
                sets.push_back(FlatSet(66 + random() % 24, pause ? -10 : level, !pause, harmonic, harmonic));
            }
            const Sound sound = Play(sets, length);
            const double peak = std::ranges::max(sound);
            // Level 10 peaks at 2 * 1024 = 2048. Without this check, near silence could pass as
            // free of clicks.
            EXPECT_GT(peak, 2000);
            // Being off the notch leaves a residue too, at most about 0.07 of the peak for a
            // steady harmonic 8, so the limit has to stay above that.
            EXPECT_LT(LargestKink(sound, 78.0 * harmonic), 0.16 * peak) << harmonic << " " << length;
        }
    }
}

TEST(Synthesis, APitchGlidesThroughASmallStepAndFadesAcrossALargeOne) {
    const ImbeParams before = FlatSet(300, 10, true, 3, 3);
    const Sound held = Play({before, before, before});
    const auto departure = [&](double pitchHz) {
        const Sound sound = Play({before, before, FlatSet(pitchHz, 10, true, 3, 3)});
        const auto near = [](double a, double b) { return std::abs(a - b) < 40; };
        // This is the offset within the third frame at which the sound first strays by 40 or more
        // from an unchanged pitch. The subtraction is unsigned, so a departure before that frame
        // becomes a huge number and fails the upper limits.
        return std::ranges::mismatch(sound, held, near).in1 - sound.begin() - 2 * kFrame;
    };
    // A step of 70 Hz bends the pitch almost at once. After one of 80 Hz the old sinusoid goes on
    // alone for 56 to 59 samples before the new one is heard.
    EXPECT_LT(departure(370), 30U);
    EXPECT_THAT(departure(380), testing::AllOf(testing::Gt(55U), testing::Lt(60U)));
}

TEST(Synthesis, AGlideAndAFadeInArriveAtTheSamePhases) {
    const ImbeParams vowel = FlatSet(165, 8, true, 1, 7);
    const Sound glided = Play({FlatSet(150, 5, true), vowel, vowel});
    // The first frame has the same pitch as in the other run but is next to silent, so the vowel
    // fades in here and glides there. The second frames may differ; from the third on the samples
    // must agree.
    const Sound faded = Play({FlatSet(150, -10, false), vowel, vowel});
    for (size_t i = 2 * kFrame; i < glided.size(); ++i) {
        ASSERT_NEAR(glided[i], faded[i], 40) << i;
    }
}

// Each test starts after ten good frames of a steady voice, and `level` keeps the loudness of the
// last of them as the yardstick.
class Concealment : public testing::Test, public TestVocoder {
protected:
    Concealment() {
        for (int i = 0; i < 10; ++i) {
            level = Rms(Decode(Voice()));
        }
    }

    tx::ImbeFrame Voice() { return tx::BuildImbeFrame(quantiser_.Quantise({.pitchHz = 200, .gainLog2 = 7})); }

    // The level at the end of a frame that has been given this verdict.
    double LevelWith(int16_t status, const tx::ImbeFrame& frame = tx::SilentImbeFrame()) {
        Correct(frame);
        // The verdict is set after Correct, replacing whatever status that left, and before
        // Synthesize, which acts on it and adds its own flags.
        io.status = status;
        const Sound sound = Synthesize();
        return Rms(std::span(sound).last(40));
    }

    double level = 0;

private:
    tx::ImbeQuantiser quantiser_;
};

TEST_F(Concealment, ThreeBadFramesRepeatAndMoreAreSilent) {
    // Six bits holding 52, then 82 zeros. With status 0 nothing marks the frame as bad, so its
    // contents alone must have it concealed.
    const tx::ImbeFrame notVoice = tx::EncodeImbeFrame(tx::Pack({{52, 6}, {0, 82}}));
    for (const int16_t status : {ImbeFrameIo::kRepeat, int16_t{0}}) {
        for (int bad = 1; bad <= 20; ++bad) {
            // The comparison serves as the expected ratio: 1 for the first three bad frames, 0
            // from the fourth on.
            EXPECT_NEAR(LevelWith(status, status ? tx::SilentImbeFrame() : notVoice) / level, bad <= 3,
                        bad <= 3 ? 0.05 : 0.002);
            EXPECT_EQ(io.status, status | ImbeFrameIo::kConcealed);
        }
        // A single good frame brings the voice back, which also gives the second status a fresh
        // start.
        EXPECT_NEAR(LevelWith(0, Voice()) / level, 1, 0.1);
        EXPECT_EQ(io.status, 0);
    }
}

TEST_F(Concealment, AMutedFrameIsSilentAtOnceAndSoIsItsRepeat) {
    EXPECT_LT(LevelWith(ImbeFrameIo::kMute, Voice()), 1);
    EXPECT_EQ(io.status, ImbeFrameIo::kMute | ImbeFrameIo::kConcealed);
    // The repeat takes up the muted frame, not the voice that came before it.
    EXPECT_LT(LevelWith(ImbeFrameIo::kRepeat), 1);
}

TEST(Vocoder, SungVowelsComeOutAtTheirPitchAndLevel) {
    TestVocoder vocoder;
    Sound sound;
    for (const tx::ImbeFrame& frame : tx::SungVowels(18, 160, 2000)) {
        tx::Append(sound, vocoder.Decode(frame));
    }
    // Eight frames from the seventh on, clear of the onset.
    const auto middle = std::span(sound).subspan(6 * kFrame, 8 * kFrame);
    const double pitch = tx::ImbePitchHz(61) / 8000;
    EXPECT_NEAR(Rms(middle), 2000, 400);
    // No harmonic lies halfway between the fifth and the sixth, so that reading is the floor.
    EXPECT_GT(AmplitudeAt(middle, 5 * pitch), 30 * AmplitudeAt(middle, 5.5 * pitch));
}

// Mostly for the sanitizers. Plain noise would soon be muted, so most frames are valid words with wild
// contents.
TEST(Vocoder, AnyInputIsSafeAndLeavesNoTrace) {
    std::mt19937 random(8);
    TestVocoder vocoder;
    for (int frame = 0; frame < 6000; ++frame) {
        tx::Bits information(ImbeFrameIo::kInformationBits);
        // The share of ones grows by an eighth every 50 frames, from none to all, then starts
        // over. The first six bits stay evenly mixed throughout.
        const uint32_t onesIn8 = frame / 50 % 9;
        std::ranges::generate(information,
                              [&, i = 0]() mutable { return random() % 8 < (i++ < 6 ? 4 : onesIn8); });
        tx::ImbeFrame bits = tx::EncodeImbeFrame(information);
        vocoder.io.softWidth = 1;
        // The last 59 frames of each 500 are raw noise, with a soft width from -1 to 10.
        if (frame % 500 > 440) {
            std::ranges::generate(bits, std::ref(random));
            vocoder.io.softWidth = static_cast<int16_t>(random() % 12 - 1);
        }
        // Lengths from 100 to 299 go past both ends of the range from 132 to 240, to which the
        // vocoder must limit them.
        const auto length = static_cast<int16_t>(100 + random() % 200);
        vocoder.io.frameLength = length;
        ASSERT_EQ(vocoder.Decode(bits).size(), std::clamp<size_t>(length, 132, 240));
    }

    // This resets the inputs but not the vocoder's memory of the noise. Only the last 40 frames
    // are compared, leaving the earlier ones for recovery.
    vocoder.io = {};
    TestVocoder fresh;
    Sound sound, freshSound;
    for (const tx::ImbeFrame& frame : tx::SungVowels(100)) {
        tx::Append(sound, vocoder.Decode(frame));
        tx::Append(freshSound, fresh.Decode(frame));
    }
    EXPECT_NEAR(Rms(std::span(sound).last(40 * kFrame)) / Rms(std::span(freshSound).last(40 * kFrame)), 1,
                0.02);
}

}  // namespace
