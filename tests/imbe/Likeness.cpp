#include "imbe/Likeness.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace {

constexpr double kTurn = 2 * std::numbers::pi;
constexpr size_t kWindow = 320;
constexpr size_t kHop = 80;
constexpr int kBinHz = 25;

constexpr size_t kBands = 16;
constexpr int kLowestHz = 200;
constexpr int kHighestHz = 3600;
constexpr size_t kLevelsPerSecond = 100 * kBands;

constexpr double kFloorDb = -40;
constexpr double kSpeechDb = -20;

// Goertzel's recursion.
double PowerAt(std::span<const double> samples, int hz) {
    const double feedback = 2 * std::cos(kTurn * hz / (kBinHz * kWindow));
    double last = 0;
    double beforeLast = 0;
    for (const double sample : samples) {
        beforeLast = std::exchange(last, sample + feedback * last - beforeLast);
    }
    return last * last + beforeLast * beforeLast - feedback * last * beforeLast;
}

// Band by band for one window after another, in dB from the 99th percentile.
std::vector<double> BandLevels(std::span<const float> sound) {
    std::vector<double> levels;
    for (size_t start = 0; start + kWindow <= sound.size(); start += kHop) {
        std::array<double, kWindow> windowed;
        for (size_t i = 0; i < kWindow; ++i) {
            windowed[i] = sound[start + i] * (1 - std::cos(kTurn * i / kWindow));
        }
        std::array<double, kBands> powers{};
        for (int hz = kLowestHz; hz < kHighestHz; hz += kBinHz) {
            const double place = std::log(1.0 * hz / kLowestHz) / std::log(1.0 * kHighestHz / kLowestHz);
            powers[static_cast<size_t>(place * kBands)] += PowerAt(windowed, hz);
        }
        for (const double power : powers) {
            levels.push_back(10 * std::log10(power + 1e-20));
        }
    }

    std::vector<double> ranked = levels;
    const auto loud = ranked.begin() + std::ssize(ranked) * 99 / 100;
    std::ranges::nth_element(ranked, loud);
    for (double& level : levels) {
        level = std::max(level - *loud, kFloorDb);
    }
    return levels;
}

double Correlation(const double* a, const double* b) {
    double sumA = 0, sumB = 0, sumAA = 0, sumBB = 0, sumAB = 0;
    for (size_t i = 0; i < kLevelsPerSecond; ++i) {
        sumA += a[i];
        sumB += b[i];
        sumAA += a[i] * a[i];
        sumBB += b[i] * b[i];
        sumAB += a[i] * b[i];
    }
    const double n = kLevelsPerSecond;
    const double spread = (n * sumAA - sumA * sumA) * (n * sumBB - sumB * sumB);
    return spread > 0 ? (n * sumAB - sumA * sumB) / std::sqrt(spread) : 0;
}

}  // namespace

double Likeness(std::span<const float> reference, std::span<const float> sound) {
    const std::vector<double> wanted = BandLevels(reference);
    const std::vector<double> heard = BandLevels(sound);

    double sum = 0;
    int seconds = 0;
    for (size_t start = 0; start + kLevelsPerSecond <= wanted.size(); start += kLevelsPerSecond) {
        if (std::ranges::max(std::span(wanted).subspan(start, kLevelsPerSecond)) < kSpeechDb) {
            continue;
        }
        double best = 0;
        for (size_t at = 0; at + kLevelsPerSecond <= heard.size(); at += kBands) {
            best = std::max(best, Correlation(&wanted[start], &heard[at]));
        }
        sum += best;
        ++seconds;
    }
    return sum / seconds;
}
