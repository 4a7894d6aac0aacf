// The engine's use of the IMBE decoder: Phase 1 voice frames go in, and their speech waits to be collected.
#pragma once

#include <deque>
#include <optional>
#include <span>
#include <vector>

#include "imbe/ImbeDecoder.h"

// Speech at 8 kHz.
using PcmFrame = std::vector<int16_t>;

class SoftwareVocoder {
public:
    SoftwareVocoder() { imbeInit(&decoder_); }

    // The coded bits as received, one in a byte.
    void DecodeImbeFrame(std::span<const uint8_t, ImbeFrameIo::kCodedBits> bits);
    std::optional<PcmFrame> PopPcmFrame();

    // The running share of wrong bits, as of the last frame.
    float ErrorPercent() const { return errorPercent_; }

private:
    ImbeDecoder decoder_;
    std::deque<PcmFrame> frames_;
    float errorPercent_ = 0;
};
