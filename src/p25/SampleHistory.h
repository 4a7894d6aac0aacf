// A window on a stream of samples, in which new samples always have a fixed number of older ones before them.
#pragma once

#include <algorithm>
#include <vector>

class SampleHistory {
public:
    static constexpr size_t kMaxNewSamples = 4096;

    // The stream begins after `kept` zeros.
    explicit SampleHistory(size_t kept) : kept_(kept), end_(kept), samples_(2 * (kept + kMaxNewSamples)) {}

    // Where up to kMaxNewSamples go next. The buffer has room to spare, so that the kept samples (a third of
    // a second for Phase 2) move only now and then.
    float* NewSamples() {
        if (end_ + kMaxNewSamples > samples_.size()) {
            std::copy_n(samples_.data() + end_ - kept_, kept_, samples_.data());
            end_ = kept_;
        }
        return samples_.data() + end_;
    }

    void Advance(size_t written) { end_ += written; }

private:
    size_t kept_;
    size_t end_;
    std::vector<float> samples_;
};
