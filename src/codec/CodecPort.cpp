#include "codec/CodecPort.h"

#include <algorithm>
#include <utility>

CodecPort::CodecPort(size_t pcmBufferCount, std::string serial)
    : serial_(std::move(serial)), pool_(pcmBufferCount) {
    received_.reserve(pool_.size());
    for (PcmBuffer& buffer : pool_) {
        free_.push_back(&buffer);
    }
}

void CodecPort::QueueVoice(std::span<const uint8_t> data) {
    if (data.size() < kVoiceFrameBytes) {
        return;
    }
    {
        const std::lock_guard lock(sendLock_);
        for (; data.size() >= kVoiceFrameBytes; data = data.subspan(kVoiceFrameBytes)) {
            std::copy_n(data.begin(), kVoiceFrameBytes, sendQueue_.emplace_back().begin());
        }
    }
    Wake();
}

PcmBuffer* CodecPort::PopPcm() {
    const std::lock_guard lock(receivedLock_);
    if (received_.empty()) {
        return nullptr;
    }
    PcmBuffer* oldest = received_.front();
    received_.erase(received_.begin());
    return oldest;
}

void CodecPort::ReleasePcm(PcmBuffer* buffer) {
    std::unique_lock lock(poolLock_);
    const bool wasExhausted = free_.empty();
    free_.push_back(buffer);
    lock.unlock();
    if (wasExhausted) {
        Wake();
    }
}

void CodecPort::DiscardPcm() {
    while (PcmBuffer* buffer = PopPcm()) {
        ReleasePcm(buffer);
    }
}

void CodecPort::SendMode(VocoderMode mode) {
    {
        const std::lock_guard lock(sendLock_);
        mode_ = mode;
        modeRequested_ = true;
        modeAcknowledged_ = false;
    }
    Wake();
}

bool CodecPort::IsModeAcknowledged() const {
    const std::lock_guard lock(sendLock_);
    return modeAcknowledged_;
}

VocoderMode CodecPort::Mode() const {
    const std::lock_guard lock(sendLock_);
    return mode_;
}

std::string CodecPort::Serial() const {
    const std::lock_guard lock(sendLock_);
    return serial_;
}

void CodecPort::BeginOpening(std::string serial) {
    const std::lock_guard lock(sendLock_);
    mode_ = VocoderMode::RateIndex;
    serial_ = std::move(serial);
}

std::optional<VoiceFrame> CodecPort::TakeVoice() {
    const std::lock_guard lock(sendLock_);
    if (sendQueue_.empty()) {
        return std::nullopt;
    }
    const VoiceFrame oldest = sendQueue_.front();
    sendQueue_.pop_front();
    return oldest;
}

std::optional<VocoderMode> CodecPort::TakeModeRequest() {
    const std::lock_guard lock(sendLock_);
    return std::exchange(modeRequested_, false) ? std::optional(mode_) : std::nullopt;
}

void CodecPort::AcknowledgeMode() {
    const std::lock_guard lock(sendLock_);
    modeAcknowledged_ = true;
}

void CodecPort::SetSerial(std::string serial) {
    const std::lock_guard lock(sendLock_);
    serial_ = std::move(serial);
}

size_t CodecPort::FreePcmBuffers() {
    const std::lock_guard lock(poolLock_);
    return free_.size();
}

void CodecPort::DeliverPcm(const PcmBuffer& samples) {
    PcmBuffer* buffer = nullptr;
    {
        const std::lock_guard lock(poolLock_);
        if (free_.empty()) {
            return;
        }
        buffer = free_.back();
        free_.pop_back();
    }
    *buffer = samples;
    const std::lock_guard lock(receivedLock_);
    received_.push_back(buffer);
}
