// The longest that any of the calls it timed took: what a host's listener would hear as a dropout.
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
            ~Finish() { owner.longest_ = std::max(owner.longest_, Clock::now() - start); }
        } finish{*this, start};
        return call();
    }

    double Ms() const { return std::chrono::duration<double, std::milli>(longest_).count(); }

    // The one line that the stand-in host leaves on the standard error when it ends.
    void Report(const char* what) const { std::fprintf(stderr, "longest %s: %.1f ms\n", what, Ms()); }

private:
    using Clock = std::chrono::steady_clock;

    Clock::duration longest_{};
};
