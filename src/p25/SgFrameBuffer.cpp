#include "p25/SgFrameBuffer.h"

#include <algorithm>

SgFrameBuffer::SgFrameBuffer(int capacitySymbols, int samplesPerSymbol)
    : samplesPerSymbol_(samplesPerSymbol),
      symbols_(capacitySymbols),
      samples_(capacitySymbols * samplesPerSymbol_) {}

void SgFrameBuffer::RestartWith(const float* end, int symbols) {
    count_ = symbols * samplesPerSymbol_;
    std::copy(end - count_, end, samples_.data());
}

void SgFrameBuffer::RestartAfter(int delay) {
    if (delay > 0) {
        // The first samples to come overwrite the old frame's tail, and the frame then begins at the front.
        count_ = samples_.size() - delay;
        return;
    }
    count_ = static_cast<size_t>(-delay);
    std::copy(samples_.end() - static_cast<ptrdiff_t>(count_), samples_.end(), samples_.begin());
}

void SgFrameBuffer::DropFront(int symbols) {
    const size_t dropped = std::min(symbols * samplesPerSymbol_, count_);
    std::shift_left(samples_.data(), samples_.data() + count_, static_cast<ptrdiff_t>(dropped));
    count_ -= dropped;
}

void SgFrameBuffer::Decimate() {
    for (size_t i = 0; i * samplesPerSymbol_ < count_; ++i) {
        symbols_[i] = samples_[i * samplesPerSymbol_];
    }
}
