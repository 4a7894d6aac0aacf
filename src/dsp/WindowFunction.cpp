#include "dsp/WindowFunction.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>

namespace {

using std::numbers::pi;

// terms[0] + terms[1] cos x + terms[2] cos 2x + ..., at the price of one cosine: resamplers for odd rates
// have tens of thousands of taps and are designed on the audio thread.
double CosineSum(double x, std::initializer_list<double> terms) {
    const double first = std::cos(x);
    double previous = first;
    double current = 1;
    double sum = 0;
    for (const double term : terms) {
        sum += term * current;
        const double next = 2 * first * current - previous;
        previous = current;
        current = next;
    }
    return sum;
}

// `offset` runs from -1 at the window's first sample to 1 at its last.
double WindowValue(const WindowParameters& parameters, WindowType type, double offset, double length) {
    const double x = pi * (offset + 1);
    const double alpha = parameters.blackmanAlpha;
    switch (type) {
    case WindowType::Rectangular:
        return 1;
    case WindowType::Triangular:
        return 1 - std::abs(offset) * (length - 1) / length;
    case WindowType::Sine:
        return std::sin(x / 2);
    case WindowType::Hamming:
        return CosineSum(x, {0.54, -0.46});
    case WindowType::Blackman:
        return CosineSum(x, {(1 - alpha) / 2, -0.5, alpha / 2});
    case WindowType::Hann:
        return CosineSum(x, {0.5, -0.5});
    case WindowType::Lanczos:
        return offset == 0 ? 1 : std::sin(pi * offset) / (pi * offset);
    case WindowType::Gaussian:
        return std::exp(-0.5 * std::pow(offset / parameters.gaussianSigma, 2));
    case WindowType::BartlettHann:
        return CosineSum(x, {0.62, -0.38}) - 0.48 * std::abs(offset / 2);
    case WindowType::Nuttall:
        return CosineSum(x, {0.355768, -0.487396, 0.144232, -0.012604});
    case WindowType::BlackmanHarris:
        return CosineSum(x, {0.35875, -0.48829, 0.14128, -0.01168});
    case WindowType::BlackmanNuttall:
        return CosineSum(x, {0.3635819, -0.4891775, 0.1365995, -0.0106411});
    case WindowType::FlatTop:
        return CosineSum(x, {1, -1.93, 1.29, -0.388, 0.032});
    }
    return 0;
}

}  // namespace

size_t MakeWindow(const WindowParameters& parameters, WindowType type, std::span<double> out, size_t length,
                  WindowPart part) {
    const std::span<double> left = out.first(std::min(out.size(), (length + 1) / 2));
    const size_t count = part == WindowPart::Whole ? length : (length + 1) / 2;
    if (!IsKnown(type) || part < WindowPart::LeftHalf || part > WindowPart::Whole || count > out.size()) {
        return 0;
    }

    const auto size = static_cast<double>(length);
    for (size_t k = 0; k < left.size(); ++k) {
        const double offset = length == 1 ? 0 : 2 * static_cast<double>(k) / (size - 1) - 1;
        left[k] = WindowValue(parameters, type, offset, size);
    }
    if (part == WindowPart::RightHalf) {
        std::ranges::reverse(left);
    } else if (part == WindowPart::Whole) {
        std::ranges::reverse_copy(left.first(length / 2), out.subspan(left.size()).begin());
    }
    return count;
}
