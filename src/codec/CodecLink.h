// The engine's handle on the Phase 2 voice hardware: two ports, and the choice between them.
#pragma once

#include <atomic>
#include <memory>
#include <utility>

#include "codec/CodecPort.h"

// Open can take seconds, so its owner runs it on a thread of its own, one open at a time, and goes on
// meanwhile: beside an open, any thread may call GetSerial, and the owner any other operation but Close. Each
// is one call on one port under that port's locks, and may reach the port that the open is leaving, where
// voice queued then waits for that port's next open. Those other calls the owner makes one at a time.
class CodecLink {
public:
    // Neither may be null. A port closes itself when it is destroyed.
    CodecLink(std::unique_ptr<CodecPort> direct, std::unique_ptr<CodecPort> manager);

    // Tries the direct module, unless `managerOnly`, and then the manager. Can take seconds.
    bool Open(bool managerOnly);
    void Close() { Active().Close(); }

    void QueueVoice(std::span<const uint8_t> data) { Active().QueueVoice(data); }
    // For when playback runs low: the direct module's thread looks at its send queue again.
    void WakeDirectLink();

    // Lends `use` each decoded frame, oldest first, and gives it back to the port that it came from,
    // whichever port an open makes active meanwhile. True when there was one. `use` must not throw: the
    // frame's buffer would be lost to its pool.
    template <typename Use>
    bool TakePcm(Use use);
    void DiscardPcm() { Active().DiscardPcm(); }

    void SendMode(VocoderMode mode) { Active().SendMode(mode); }
    bool IsModeAcknowledged() const { return Active().IsModeAcknowledged(); }
    VocoderMode Mode() const { return Active().Mode(); }

    // Until the hardware has told it: empty from the direct module, eight zero bytes from the manager.
    std::string GetSerial() const { return Active().Serial(); }

private:
    CodecPort& Active() const { return directActive_ ? *direct_ : *manager_; }

    std::atomic<bool> directActive_ = false;
    const std::unique_ptr<CodecPort> direct_;
    const std::unique_ptr<CodecPort> manager_;
};

template <typename Use>
bool CodecLink::TakePcm(Use use) {
    CodecPort& port = Active();
    bool took = false;
    while (PcmBuffer* const buffer = port.PopPcm()) {
        use(std::as_const(*buffer));
        port.ReleasePcm(buffer);
        took = true;
    }
    return took;
}
