/*
 * Decodes each frame in two steps that share the decoder's state, error correction and then
 * synthesis, and queues the speech until it is popped.
 */
#include "p25/voice/SoftwareVocoder.h"

#include <algorithm>

#include "p25/voice/PopOldest.h"

namespace {

constexpr float kOneQ15 = 1 << 15;

}  // namespace

void SoftwareVocoder::DecodeImbeFrame(std::span<const uint8_t, ImbeFrameIo::kCodedBits> bits) {
    ImbeFrameIo io;  // starts out as a frame of 20 ms in hard bits
    std::ranges::copy(bits, io.bits.begin());
    imbeDecodeFec(&io, &decoder_);
    // The rate is a fraction of 32768, so 3277 reads as about 10 percent.
    errorPercent_ = static_cast<float>(io.errorRateQ15) * 100 / kOneQ15;
    imbeSynthesize(&io, &decoder_);
    frames_.emplace_back(io.pcm.begin(), io.pcm.begin() + io.frameLength);
}

std::optional<PcmFrame> SoftwareVocoder::PopPcmFrame() {
    return PopOldest(frames_);
}
