// A sensitivity curve: for noise rising in steps, the share of frames the decoder reports beside the share
// that an ideal receiver gets right, and the goal that the decoder is judged by.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

// Noise as a multiple of the outer symbols' level: the r.m.s. value of white Gaussian noise at the
// discriminator's output divided by the value of a long run of +3.
std::vector<double> NoiseSteps();

// Runs work(i) for every i below `count` on as many threads as the machine has, and returns the results in
// the order of i. Each piece of work takes seeds of its own, so the threads change no figure.
template <class Work>
auto ForEachIndex(size_t count, Work work) {
    std::vector<decltype(work(size_t{}))> results(count);
    std::atomic<size_t> next = 0;
    {
        std::vector<std::jthread> threads;
        const size_t threadCount = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, count);
        for (size_t t = 0; t < threadCount; ++t) {
            threads.emplace_back([&] {
                for (size_t i = next++; i < count; i = next++) {
                    results[i] = work(i);
                }
            });
        }
    }
    return results;
}

// Runs work(step, noise) for every step of NoiseSteps, as ForEachIndex does.
template <class Work>
auto ForEachStep(Work work) {
    const std::vector<double> steps = NoiseSteps();
    return ForEachIndex(steps.size(), [&](size_t step) { return work(step, steps[step]); });
}

struct CurvePoint {
    double noise = 0;
    double decoder = 0;                 // share of the frames sent that the decoder reports
    std::vector<double> idealByFilter;  // share an ideal receiver gets right, one for each receive filter

    // The better receive filter is the ceiling.
    double Ideal() const;
};

struct Curve {
    std::string name;
    std::vector<std::string> filterNames;  // of idealByFilter
    std::vector<CurvePoint> points;
};

// Wherever the ideal receiver gets at least half right, the decoder reports at least 95% of what it gets.
inline constexpr double kGoalIdealShare = 0.5;
inline constexpr double kGoalRatio = 0.95;
bool MeetsGoal(const Curve& curve);

// Prints the curve as lines of comma-separated values, each led by the curve's name, so that several curves
// can share one output and be told apart by a plotting script; and sets the benchmark's counters.
void Report(const Curve& curve, benchmark::State& state);
