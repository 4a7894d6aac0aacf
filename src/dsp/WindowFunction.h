// The window functions that taper a filter's impulse response.
#pragma once

#include <cstddef>
#include <span>

enum class WindowType : unsigned {
    Rectangular,
    Triangular,
    Sine,
    Hamming,
    Blackman,
    Hann,
    Lanczos,
    Gaussian,
    BartlettHann,
    Nuttall,
    BlackmanHarris,
    BlackmanNuttall,
    FlatTop,  // Not normalised: 4.64 at the centre, where the others are 1.
};

constexpr bool IsKnown(WindowType type) {
    return type <= WindowType::FlatTop;
}

struct WindowParameters {
    double blackmanAlpha = 0.16;
    double gaussianSigma = 0.4;
};

// A half includes the centre, so it has (length + 1) / 2 values.
enum class WindowPart : unsigned {
    LeftHalf = 1,   // From the edge to the centre.
    RightHalf = 2,  // From the centre to the edge.
    Whole = 3,
};

// Writes a part of a window of the given length and returns the number of values. That is 0 for an unknown
// type or part, and when `out` is too short.
size_t MakeWindow(const WindowParameters& parameters, WindowType type, std::span<double> out, size_t length,
                  WindowPart part);
