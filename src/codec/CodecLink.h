// The engine's handle on the Phase 2 voice hardware: two ports, and the choice between them.
#pragma once

#include <atomic>
#include <memory>

#include "codec/CodecPort.h"

// GetSerial may be called from any thread. The owner serialises all other calls.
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

    PcmBuffer* PopPcm() { return Active().PopPcm(); }
    void ReleasePcm(PcmBuffer* buffer) { Active().ReleasePcm(buffer); }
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
