// One vocoder channel of a board, where two threads meet: the client's brings voice, the board's brings
// answers.
#pragma once

#include <atomic>
#include <mutex>

#include "codec/PacketAssembler.h"
#include "codec/Vocoder.h"
#include "codec/manager/BoardDevice.h"
#include "codec/win32/PipeMessage.h"

class ChannelClient {
public:
    // Takes one pipe message, on the board's thread.
    virtual void Deliver(std::span<const uint8_t> message) = 0;

protected:
    ~ChannelClient() = default;
};

class CodecChannel {
public:
    CodecChannel(BoardDevice& device, size_t index, const BoardSerial& serial);

    // For the client's thread. `stop` gives up a write that the board does not take.
    bool Initialise(HANDLE stop);
    void SendVoice(std::span<const uint8_t> bytes, HANDLE stop);
    void SendMode(VocoderMode mode, HANDLE stop);
    // Null unbinds. The previous client is not called once this has returned.
    void Bind(ChannelClient* client);

    // For the board's thread.
    void Receive(std::span<const uint8_t> payload) { assembler_.Feed(payload); }

private:
    bool Send(std::span<const uint8_t> packet, HANDLE stop);
    void HandlePacket(std::span<const uint8_t> packet);

    BoardDevice& device_;
    const size_t index_;
    const BoardSerial serial_;

    bool headerPending_ = true;
    VoiceFrame voice_{};
    size_t voiceFilled_ = 0;

    PacketAssembler assembler_;

    std::atomic<VocoderMode> requestedMode_ = VocoderMode::RateIndex;
    // Speech that comes before a client has sent any voice is its predecessor's.
    std::atomic<bool> voiceSent_ = false;
    std::mutex clientLock_;
    ChannelClient* client_ = nullptr;
};
