/*
 * Reads samples from memory, and cuts a signal into blocks that end in silence or repeat without
 * end.
 */
#include "host/Signal.h"

#include <algorithm>

#include "host/Block.h"

size_t MemorySignal::Read(std::span<float> samples) {
    const size_t count = std::min(samples.size(), samples_.size() - position_);
    std::copy_n(samples_.data() + position_, count, samples.begin());
    position_ += count;
    return count;
}

Feed::Feed(Signal& signal, bool loop)
    : signal_(signal),
      loop_(loop),
      silenceLeft_(size_t{2} * signal.RateHz()),
      block_(BlockFrames(signal.RateHz())) {}

// At 8000 Hz the silence is 16000 samples. With blocks of 160 and 60 samples left, 60 samples and
// 100 zeros come next, then 99 blocks of zeros, one of 60, and an empty one.
std::span<const float> Feed::NextBlock() {
    std::ranges::fill(block_, 0.0f);
    const size_t count = signal_.Read(block_);
    const std::span<float> rest = std::span(block_).subspan(count);
    if (!loop_) {
        const size_t silence = std::min(rest.size(), silenceLeft_);
        silenceLeft_ -= silence;
        return std::span(block_).first(count + silence);
    }
    // Rewinds once only; if the signal is shorter than the rest, the zeros filled in above
    // complete the block.
    if (!rest.empty()) {
        signal_.Rewind();
        signal_.Read(rest);
    }
    return block_;
}
