// What the voice decoder's tests share.
#pragma once

#include <random>
#include <vector>

#include "imbe/ImbeDecoder.h"
#include "imbe_encoder/ImbeQuantiser.h"

inline constexpr uint32_t kPitchCodes = 208;

inline tx::ImbeCodes RandomCodes(uint32_t b0, std::mt19937& random) {
    tx::ImbeCodes codes;
    for (const int width : tx::ImbeCodeWidths(b0)) {
        codes.push_back(random() % (1U << width));
    }
    codes[0] = b0;
    return codes;
}

// Calls the decoder as the engine does.
struct TestVocoder {
    TestVocoder() { imbeInit(&state); }

    void Correct(const tx::ImbeFrame& frame) {
        io.bits = frame;
        imbeDecodeFec(&io, &state);
    }

    std::vector<double> Synthesize() {
        imbeSynthesize(&io, &state);
        return {io.pcm.begin(), io.pcm.begin() + io.frameLength};
    }

    std::vector<double> Decode(const tx::ImbeFrame& frame) {
        Correct(frame);
        return Synthesize();
    }

    ImbeFrameIo io;
    ImbeDecoder state;
};
