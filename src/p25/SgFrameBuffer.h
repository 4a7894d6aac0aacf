// One frame at 96 kHz, and the same frame at one sample for each symbol.
#pragma once

#include <span>
#include <vector>

class SgFrameBuffer {
public:
    SgFrameBuffer(int capacitySymbols, int samplesPerSymbol);

    // Forgets the frame. Its samples stay readable until they are overwritten.
    void Clear() { count_ = 0; }
    // The same, but the next frame begins `delay` samples from now. If that is negative, its first samples
    // are the last ones of the frame just forgotten, which the buffer must have held whole.
    void RestartAfter(int delay);
    // Starts a frame with the samples of the `symbols` symbols before `end`.
    void RestartWith(const float* end, int symbols);
    // A full buffer starts again at its beginning.
    void Push(float sample) {
        if (count_ == samples_.size()) {
            count_ = 0;
        }
        samples_[count_++] = sample;
    }
    // Removes the oldest symbols and moves the rest to the front.
    void DropFront(int symbols);

    // Takes the first sample of each symbol period into Symbols().
    void Decimate();

    // Both span the whole capacity.
    std::span<const float> Samples() const { return samples_; }
    std::span<float> Symbols() { return symbols_; }

private:
    size_t samplesPerSymbol_;
    std::vector<float> symbols_;
    std::vector<float> samples_;
    size_t count_ = 0;
};
