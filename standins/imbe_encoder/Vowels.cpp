#include "imbe_encoder/Vowels.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "imbe_encoder/ImbeQuantiser.h"

namespace tx {
namespace {

using FormantsHz = std::array<double, 4>;

constexpr std::array<FormantsHz, 5> kVowels{{
    {730, 1090, 2440, 3400},
    {530, 1840, 2480, 3400},
    {300, 2200, 2950, 3500},
    {500, 840, 2410, 3400},
    {330, 870, 2240, 3400},
}};
constexpr std::array kTuneSemitones{0, 2, 4, 5, 7, 5, 4, 2};
constexpr size_t kFramesPerNote = 18;

// A resonance for each formant, over a source that falls by 6 dB per octave.
double VowelDb(const FormantsHz& formants, double hz) {
    constexpr double kBandwidthHz = 140;
    double gain = 1 / std::hypot(1, hz / 300);
    for (const double formant : formants) {
        gain *= formant * formant / std::hypot(formant * formant - hz * hz, kBandwidthHz * hz);
    }
    return 20 * std::log10(gain);
}

// The mean log2 amplitude at which the sound's harmonics add up to the given level.
double GainForRms(const ImbeSound& sound, double rms) {
    const int harmonics = static_cast<int>(3700 / sound.pitchHz);
    double meanLog2 = 0;
    double power = 0;
    for (int l = 1; l <= harmonics; ++l) {
        const double amplitude = std::pow(10, sound.shapeDb(l * sound.pitchHz) / 20);
        meanLog2 += std::log2(amplitude) / harmonics;
        power += 2 * amplitude * amplitude;
    }
    return meanLog2 + std::log2(rms / std::sqrt(power));
}

}  // namespace

std::vector<ImbeFrame> SungVowels(size_t frameCount, double lowestPitchHz, double noteRms) {
    ImbeQuantiser quantiser;
    std::vector<ImbeFrame> frames;
    for (size_t frame = 0; frame < frameCount; ++frame) {
        const size_t note = frame / kFramesPerNote;
        const size_t age = frame % kFramesPerNote;
        // Each note swells and dies away in four frames. The last frame is a rest, or the song would end in a
        // click.
        const size_t fromEdge = std::min({age + 1, kFramesPerNote - age, frameCount - 1 - frame, size_t{4}});

        ImbeSound sound;
        sound.pitchHz = lowestPitchHz * std::exp2(kTuneSemitones[note % kTuneSemitones.size()] / 12.0);
        sound.shapeDb = [note](double hz) { return VowelDb(kVowels[note % kVowels.size()], hz); };
        sound.gainLog2 =
            GainForRms(sound, std::lerp(0.1, noteRms, static_cast<double>(fromEdge * fromEdge) / 16));
        frames.push_back(BuildImbeFrame(quantiser.Quantise(sound)));
    }
    return frames;
}

}  // namespace tx
