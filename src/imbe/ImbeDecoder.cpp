/*
 * Takes a frame through error correction, then through synthesis or concealment. The first step
 * leaves its verdict in the frame's status, which the second reads. Both also advance the state
 * kept in ImbeDecoder, so each must run once per frame, in this order.
 */
#include "imbe/ImbeDecoder.h"

#include <algorithm>
#include <span>

#include "imbe/FrameCorrection.h"

namespace {

// In the history: the three frames before this one. A sound held any longer is a drone.
constexpr uint16_t kLongestRepeat = 0b1110;

constexpr int kMaxSoftWidth = 8;

}  // namespace

void imbeInit(ImbeDecoder* decoder) {
    *decoder = {};
}

void imbeDecodeFec(ImbeFrameIo* io, ImbeDecoder* decoder) {
    const int softWidth = std::clamp<int>(io->softWidth, 1, kMaxSoftWidth);
    imbe::ErrorRecord& errors = decoder->errors;

    const imbe::Corrections corrections = imbe::CorrectFrame(io->bits, softWidth);
    io->status = imbe::ControlErrors(errors, corrections, softWidth > 1);
    io->softMetric = corrections.softMetric;
    io->errorRateQ15 = errors.rateQ15;
    io->totalErrors = errors.total;
}

void imbeSynthesize(ImbeFrameIo* io, ImbeDecoder* decoder) {
    io->frameLength = std::clamp(io->frameLength, ImbeFrameIo::kMinLength, ImbeFrameIo::kMaxLength);
    const std::span<int16_t> pcm = std::span(io->pcm).first(io->frameLength);
    // Bit 0 stays clear unless the frame is concealed. Without a mute flag, the first three bad
    // frames after a good one are thus repeated, and the fourth is silent.
    decoder->history <<= 1;

    if ((io->status & (ImbeFrameIo::kRepeat | ImbeFrameIo::kMute)) == 0) {
        const auto bits = std::span(io->bits).first<ImbeFrameIo::kInformationBits>();
        // A refused set leaves the prediction memory untouched, and the frame is concealed like
        // one with too many errors.
        if (const auto set = decoder->parameters.Decode(bits)) {
            io->status = 0;
            decoder->synthesizer.Play(*set, decoder->errors, pcm);
            return;
        }
    }

    if ((io->status & ImbeFrameIo::kMute) != 0 || (decoder->history & kLongestRepeat) == kLongestRepeat) {
        decoder->synthesizer.PlaySilence(pcm);
    } else {
        decoder->synthesizer.Repeat(pcm);
    }
    decoder->history |= 1;
    io->status |= ImbeFrameIo::kConcealed;
}
