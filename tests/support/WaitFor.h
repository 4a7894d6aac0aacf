// Waiting for something that another thread or process does.
#pragma once

#include <chrono>
#include <thread>

// Generous, because the 32-bit tests may run on an emulated processor. A test that passes never waits so
// long.
inline constexpr std::chrono::seconds kPatience{30};

// Polls `condition` until it holds (true) or `limit` has passed (false).
template <class Condition>
[[nodiscard]] bool WaitFor(Condition condition, std::chrono::milliseconds limit = kPatience) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}
