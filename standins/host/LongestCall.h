// The longest that any of the calls it timed took: what a host's listener would hear as a dropout. It also
// keeps the longest of the others, which tells a machine that held up one call from a fault that holds up
// many.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>

class LongestCall {
public:
    template <class Call>
    decltype(auto) Time(Call call) {
        const auto start = Clock::now();
        struct Finish {
            LongestCall& owner;
            Clock::time_point start;
            ~Finish() { owner.Add(Clock::now() - start); }
        } finish{*this, start};
        return call();
    }

    double Ms() const { return ToMs(longest_); }
    // The longest call but the longest.
    double RunnerUpMs() const { return ToMs(runnerUp_); }

    // The one line that the stand-in host leaves on the standard error when it ends.
    void Report(const char* what) const { std::fprintf(stderr, "longest %s: %.1f ms\n", what, Ms()); }

private:
    using Clock = std::chrono::steady_clock;

    void Add(Clock::duration took) {
        runnerUp_ = std::max(runnerUp_, std::min(longest_, took));
        longest_ = std::max(longest_, took);
    }
    static double ToMs(Clock::duration took) {
        return std::chrono::duration<double, std::milli>(took).count();
    }

    Clock::duration longest_{};
    Clock::duration runnerUp_{};
};
