// One way to reach a vocoder channel. The base holds all that passes between the engine and the port's own
// threads, so that the engine never waits for the hardware; a subclass adds the transport.
#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "codec/Vocoder.h"

class CodecPort {
public:
    CodecPort(const CodecPort&) = delete;
    CodecPort& operator=(const CodecPort&) = delete;
    virtual ~CodecPort() = default;

    // Closes first, so it may be called in any state. Waiting frames outlive both.
    virtual bool Open() = 0;
    virtual void Close() = 0;
    // Makes the transport look for work. Never blocks; works on a closed port too.
    virtual void Wake() = 0;

    // Queues each whole frame of `data`. A remainder is ignored.
    void QueueVoice(std::span<const uint8_t> data);

    // The oldest decoded frame, or null. It is the caller's until ReleasePcm.
    PcmBuffer* PopPcm();
    void ReleasePcm(PcmBuffer* buffer);
    void DiscardPcm();

    // Unacknowledged from now until the hardware answers, which makes it the keepalive too.
    void SendMode(VocoderMode mode);
    bool IsModeAcknowledged() const;
    VocoderMode Mode() const;

    std::string Serial() const;

protected:
    explicit CodecPort(size_t pcmBufferCount, std::string serial = {});

    // The transport's side. Any thread may call these.
    void BeginOpening(std::string serial = {});
    std::optional<VoiceFrame> TakeVoice();
    std::optional<VocoderMode> TakeModeRequest();
    void AcknowledgeMode();
    void SetSerial(std::string serial);
    // Wake is called when this rises from 0.
    size_t FreePcmBuffers();
    // Drops the frame when no buffer is free.
    void DeliverPcm(const PcmBuffer& samples);

private:
    // No lock is held while another is taken, or during I/O.
    mutable std::mutex sendLock_;
    std::deque<VoiceFrame> sendQueue_;
    VocoderMode mode_ = VocoderMode::RateIndex;
    bool modeRequested_ = false;
    bool modeAcknowledged_ = false;
    std::string serial_;

    // Both lists have room for the whole pool, so receiving never allocates.
    std::vector<PcmBuffer> pool_;
    std::mutex poolLock_;
    std::vector<PcmBuffer*> free_;
    std::mutex receivedLock_;
    std::vector<PcmBuffer*> received_;
};
