// Holds a stream of samples to its rate, as a receiver's sound card would.
#pragma once

#include <algorithm>
#include <chrono>
#include <thread>

class Pacer {
public:
    explicit Pacer(uint32_t rateHz) : rateHz_(rateHz) {}

    void Wait(size_t sampleCount) {
        // After a stall, or a suspended computer, the lost time is not made up in one rush.
        due_ = std::max(due_, Clock::now() - std::chrono::seconds(1));
        due_ += std::chrono::nanoseconds(std::chrono::seconds(sampleCount)) / rateHz_;
        std::this_thread::sleep_until(due_);
    }

private:
    using Clock = std::chrono::steady_clock;

    uint32_t rateHz_;
    Clock::time_point due_ = Clock::now();
};
