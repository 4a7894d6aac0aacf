// Notices a codec that has stopped answering. It sends the vocoder mode every two seconds of audio, which the
// hardware acknowledges, and gives up after three requests without an answer.
#pragma once

#include <cstdint>

#include "codec/CodecLink.h"

class CodecWatchdog {
public:
    explicit CodecWatchdog(CodecLink& link) : link_(link) {}

    // True when the codec is given up for lost. The watch then starts again.
    bool Advance(uint32_t ms);
    // The codec is evidently at work: puts off the next step.
    void Feed() { quietMs_ = 0; }
    // Asks at once, and allows only one more request.
    void DemandAnswer();

private:
    void AskIfAnswered();

    CodecLink& link_;
    uint32_t quietMs_ = 0;
    int openRequests_ = 0;
};
