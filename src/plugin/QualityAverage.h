// Calms the decoder's quality figures, which come with every frame, into one reading a second.
#pragma once

#include <cstdint>
#include <deque>
#include <numeric>
#include <optional>

class QualityAverage {
public:
    // Times are tick counts, which wrap.
    explicit QualityAverage(uint32_t nowMs) : lastReadingMs_(nowMs) {}

    // The mean of the latest values, when a new reading is due.
    std::optional<int> Add(int value, uint32_t nowMs) {
        if (values_.size() == kMostValues) {
            values_.pop_front();
        }
        values_.push_back(value);
        if (nowMs - lastReadingMs_ <= kIntervalMs) {
            return std::nullopt;
        }
        lastReadingMs_ = nowMs;
        if (values_.size() < kFewestValues) {
            return std::nullopt;
        }
        return static_cast<int>(std::accumulate(values_.begin(), values_.end(), int64_t{0}) /
                                std::ssize(values_));
    }

private:
    static constexpr size_t kFewestValues = 4;
    static constexpr size_t kMostValues = 10;
    static constexpr uint32_t kIntervalMs = 1000;

    std::deque<int> values_;
    uint32_t lastReadingMs_;
};
