// Voice at the host's rate that waits to be played. It is always contiguous: when the end of the buffer is
// reached, what is unread moves to the front.
#pragma once

#include <span>
#include <vector>

class OutputRing {
public:
    // Empties the ring.
    void SetCapacity(size_t capacity);
    void Clear() { read_ = write_ = 0; }
    size_t Size() const { return write_ - read_; }

    // Where up to `count` samples, far fewer than the capacity, go next. A full ring drops all that it holds.
    float* Reserve(size_t count);
    void Commit(size_t written) { write_ += written; }

    // Removes up to `count` samples, which stay readable until the next Reserve.
    std::span<const float> Take(size_t count);

private:
    std::vector<float> samples_;
    size_t write_ = 0;
    size_t read_ = 0;
};
