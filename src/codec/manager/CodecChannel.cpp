/*
 * Cuts a client's byte stream into voice packets for one channel of a board, and turns the board's
 * answers back into pipe messages. Initialise has to come first for each client, because it clears
 * what the last one left. Answers are dropped until Bind names a client.
 */
#include "codec/manager/CodecChannel.h"

#include "codec/BoardFrame.h"
#include "codec/CodecPacket.h"

CodecChannel::CodecChannel(BoardDevice& device, size_t index, const BoardSerial& serial)
    : device_(device),
      index_(index),
      serial_(serial),
      assembler_(PacketAssembler::AfterOversize::KeepLooking,
                 [this](std::span<const uint8_t> packet) { HandlePacket(packet); }) {}

bool CodecChannel::Initialise(HANDLE stop) {
    voiceFilled_ = 0;
    voiceSent_ = false;
    requestedMode_ = VocoderMode::RateIndex;
    // An empty packet goes out ahead of the first initialisation. The flag is cleared only after a
    // successful write, so the next Initialise tries again.
    if (headerPending_ && !Send({}, stop)) {
        return false;
    }
    headerPending_ = false;
    return Send(CodecPacket::Initialisation(VocoderMode::RateIndex, ParityRule::Board).Bytes(), stop);
}

void CodecChannel::SendVoice(std::span<const uint8_t> bytes, HANDLE stop) {
    for (const uint8_t byte : bytes) {
        // A message may end inside a frame: the rest waits in voice_ for the next call.
        voice_[voiceFilled_++] = byte;
        if (voiceFilled_ == voice_.size()) {
            voiceFilled_ = 0;
            // Set before the write, so that the speech answering this very frame gets through.
            voiceSent_ = true;
            Send(CodecPacket::Voice(voice_, ParityRule::Board).Bytes(), stop);
        }
    }
}

void CodecChannel::SendMode(VocoderMode mode, HANDLE stop) {
    // Stored before the write, because the answer can reach HandlePacket before Send returns, and
    // the client is told this value.
    requestedMode_ = mode;
    Send(CodecPacket::ModeRequest(mode, ParityRule::Board).Bytes(), stop);
}

void CodecChannel::Bind(ChannelClient* client) {
    const std::lock_guard lock(clientLock_);
    client_ = client;
}

bool CodecChannel::Send(std::span<const uint8_t> packet, HANDLE stop) {
    return device_.Write(BoardFrame(index_, packet), stop);
}

void CodecChannel::HandlePacket(std::span<const uint8_t> packet) {
    // Held during Deliver as well, which is what makes Bind wait for a delivery in progress.
    const std::lock_guard lock(clientLock_);
    if (!client_) {
        return;
    }
    if (const auto samples = ReadSpeech(packet); samples && voiceSent_) {
        client_->Deliver(MakePipeMessage(PipeMessageKind::Audio, *samples));
    } else if (IsModeAnswer(packet)) {
        client_->Deliver(MakePipeMessage(PipeMessageKind::Mode, requestedMode_.load()));
        client_->Deliver(MakePipeMessage(PipeMessageKind::Serial, serial_));
    }
}
