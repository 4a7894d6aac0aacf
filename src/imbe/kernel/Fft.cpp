#include "imbe/kernel/Fft.h"

#include <algorithm>
#include <array>
#include <utility>

#include "imbe/kernel/CosTable.h"
#include "imbe/kernel/Scalar.h"

namespace imbe {
namespace {

constexpr int kMaxLog2Points = 7;

constexpr auto kBitReversed = [] {
    std::array<uint8_t, 1 << kMaxLog2Points> table{};
    for (size_t i = 1; i < table.size(); ++i) {
        table[i] = static_cast<uint8_t>(table[i / 2] / 2 + i % 2 * table.size() / 2);
    }
    return table;
}();

enum class Direction { Forward, Inverse };

// One complex point of the caller's array.
struct Point {
    int16_t& re;
    int16_t& im;
};

Point PointAt(std::span<int16_t> data, size_t index) {
    return {data[2 * index], data[2 * index + 1]};
}

struct ProductQ30 {
    int32_t re;
    int32_t im;
};

// (re + j im) e^(-j angle), with the angle in steps of the cosine table.
ProductQ30 Rotate(int32_t re, int32_t im, int32_t angle) {
    const int16_t cosine = FxCos(angle);
    const int16_t sine = FxSin(angle);
    return {re * cosine + im * sine, im * cosine - re * sine};
}

// (a + b) / 2^shift, truncated.
int16_t ScaledSum(int32_t aQ15, int32_t bQ30, int shift) {
    return static_cast<int16_t>((aQ15 + (bQ30 >> 15)) >> shift);
}

// The free bits of the largest squared magnitude. A stage can double a magnitude, and so uses up two of them.
int PowerHeadroom(std::span<const int16_t> data) {
    uint32_t largest = 0x1000000;
    for (size_t i = 0; i < data.size(); i += 2) {
        const auto power = static_cast<uint32_t>(FxAdd32Wrap(data[i] * data[i], data[i + 1] * data[i + 1]));
        largest = std::max(largest, power);
    }
    return FxNorm32(static_cast<int32_t>(std::min<uint32_t>(largest, INT32_MAX))) - 1;
}

void ReverseBitOrder(std::span<int16_t> data, int log2n) {
    for (size_t i = 0; i < data.size() / 2; ++i) {
        const size_t partner = kBitReversed[i] >> (kMaxLog2Points - log2n);
        if (i < partner) {
            std::swap(data[2 * i], data[2 * partner]);
            std::swap(data[2 * i + 1], data[2 * partner + 1]);
        }
    }
}

void Butterfly(Point upper, Point lower, ProductQ30 turnedLower, int shift) {
    lower.re = ScaledSum(upper.re, -turnedLower.re, shift);
    lower.im = ScaledSum(upper.im, -turnedLower.im, shift);
    upper.re = ScaledSum(upper.re, turnedLower.re, shift);
    upper.im = ScaledSum(upper.im, turnedLower.im, shift);
}

void FirstStage(std::span<int16_t> data, int shift) {
    for (size_t i = 0; i < data.size() / 2; i += 2) {
        const Point lower = PointAt(data, i + 1);
        Butterfly(PointAt(data, i), lower, {lower.re << 15, lower.im << 15}, shift);
    }
}

void LaterStage(std::span<int16_t> data, int stage, int shift) {
    const size_t distance = size_t{1} << stage;
    for (size_t k = 0; k < distance; ++k) {
        const auto angle = static_cast<int32_t>(k) << (kCosTableBits - 1 - stage);
        for (size_t i = k; i < data.size() / 2; i += 2 * distance) {
            const Point lower = PointAt(data, i + distance);
            Butterfly(PointAt(data, i), lower, Rotate(lower.re, lower.im, angle), shift);
        }
    }
}

// Converts between the spectrum of real samples and that of the same samples read as complex pairs, and
// halves it. The inverse also reverses the order of the bins, so that a forward transform leads back to the
// samples.
void Split(std::span<int16_t> data, int log2n, Direction direction) {
    const int sign = direction == Direction::Forward ? 1 : -1;
    const size_t points = size_t{1} << (log2n - 1);

    // Bin 0 is its own partner, and takes part once forward but twice on the way back.
    const Point first = PointAt(data, 0);
    if (direction == Direction::Forward) {
        first.re = static_cast<int16_t>((first.re + first.im) >> 1);
        first.im = 0;
    } else {
        first.re = static_cast<int16_t>(first.re >> 2);
        first.im = first.re;
    }

    for (size_t k = 1; k < points / 2; ++k) {
        const Point a = PointAt(data, k);
        const Point b = PointAt(data, points - k);
        const int32_t evenRe = (a.re + b.re) >> 1;
        const int32_t evenIm = (sign * (a.im - b.im)) >> 1;
        const ProductQ30 odd = Rotate((a.im + b.im) >> 1, (sign * (b.re - a.re)) >> 1,
                                      static_cast<int32_t>(k) << (kCosTableBits - log2n));
        a.re = ScaledSum(evenRe, odd.re, 1);
        a.im = ScaledSum(evenIm, odd.im, 1);
        b.re = ScaledSum(evenRe, -odd.re, 1);
        b.im = ScaledSum(-evenIm, odd.im, 1);
    }

    const Point middle = PointAt(data, points / 2);
    middle.re = static_cast<int16_t>(middle.re >> 1);
    middle.im = static_cast<int16_t>(std::min(-middle.im, INT16_MAX) >> 1);
}

}  // namespace

int FxFftComplex(std::span<int16_t> data, int exponent, int log2n) {
    data = data.first(size_t{2} << log2n);
    int headroom = PowerHeadroom(data);
    ReverseBitOrder(data, log2n);

    const int firstShift = headroom < 0 ? 2 : headroom < 2 ? 1 : 0;
    FirstStage(data, firstShift);
    exponent += firstShift;

    for (int stage = 1; stage < log2n; ++stage) {
        headroom = stage % 2 == 0 ? PowerHeadroom(data) : headroom - 2;
        const int shift = headroom < 2 ? 1 : 0;
        LaterStage(data, stage, shift);
        exponent += shift;
    }
    return exponent;
}

int FxFftRealForward(std::span<int16_t> data, int exponent, int log2n) {
    exponent = FxFftComplex(data, exponent, log2n - 1);
    Split(data, log2n, Direction::Forward);
    return exponent + 1;
}

int FxFftRealInverse(std::span<int16_t> data, int exponent, int log2n) {
    Split(data, log2n, Direction::Inverse);
    return FxFftComplex(data, exponent + 1, log2n - 1) - (log2n - 1);
}

}  // namespace imbe
