// Input and reference results for the tests of the signal-processing kernels.
#pragma once

#include <cstddef>
#include <random>
#include <span>
#include <vector>

#include "dsp/IqPair.h"

template <class T>
std::vector<T> Noise(size_t count, double amplitude) {
    std::minstd_rand random;
    std::uniform_real_distribution<double> level(-amplitude, amplitude);
    std::vector<T> samples(count);
    for (T& sample : samples) {
        sample = static_cast<T>(level(random));
    }
    return samples;
}

template <class T>
std::vector<IqPair<T>> ComplexNoise(size_t count, double amplitude) {
    const std::vector<T> parts = Noise<T>(2 * count, amplitude);
    std::vector<IqPair<T>> samples(count);
    for (size_t i = 0; i < count; ++i) {
        samples[i] = {parts[2 * i], parts[2 * i + 1]};
    }
    return samples;
}

struct Ratio {
    unsigned up;
    unsigned down;
};

// The textbook resampler: stuff zeros, convolve, keep every M-th sample. Filters that do not interpolate run
// their coefficients backward.
inline std::vector<double> Resample(std::span<const double> taps, Ratio ratio, std::span<const double> in) {
    std::vector<double> out;
    for (size_t time = 0; time < in.size() * ratio.up; time += ratio.down) {
        double sum = 0;
        for (size_t age = time % ratio.up; age < taps.size() && age <= time; age += ratio.up) {
            sum += taps[ratio.up > 1 ? age : taps.size() - 1 - age] * in[(time - age) / ratio.up];
        }
        out.push_back(sum);
    }
    return out;
}
