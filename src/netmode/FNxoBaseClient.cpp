#include "netmode/FNxoBaseClient.h"

#include <utility>

bool FNxoBaseClient::ParseReceived(NxoByteView received, uint16_t peerId) {
    pending_.insert(pending_.end(), received.begin(), received.end());
    NxoByteView rest = pending_;
    const bool keep = TakeFrames(rest, peerId);
    pending_.erase(pending_.begin(), pending_.end() - std::ssize(rest));
    return keep;
}

bool FNxoBaseClient::TakeFrames(NxoByteView& rest, uint16_t peerId) {
    bool keep = rest.size() < kNxoFrameOverheadBytes;
    while (rest.size() >= kNxoHeaderBytes) {
        const size_t payloadBytes = NxoReadBE16(rest, 1);
        if (payloadBytes > kNxoMaxReceivedPayloadBytes) {
            rest = {};
            return false;
        }
        if (rest.size() < kNxoFrameOverheadBytes) {
            break;
        }
        if (rest.size() < payloadBytes + kNxoFrameOverheadBytes) {
            return true;
        }
        const NxoByteView payload = rest.subspan(kNxoHeaderBytes, payloadBytes);
        if (NxoCrc16(payload) != NxoReadBE16(rest, kNxoHeaderBytes + payloadBytes)) {
            rest = {};
            return true;
        }
        keep = Dispatch(NxoFrameType{rest[0]}, payload, peerId).value_or(keep);
        rest = rest.subspan(payloadBytes + kNxoFrameOverheadBytes);
    }
    return keep;
}

std::optional<bool> FNxoBaseClient::Dispatch(NxoFrameType type, NxoByteView payload, uint16_t peerId) {
    switch (type) {
    case NxoFrameType::Hello:
        return OnHello(payload, peerId);
    case NxoFrameType::Data:
        return OnData(payload, peerId);
    case NxoFrameType::End:
        return OnEnd(payload, peerId);
    }
    return std::nullopt;
}

bool FNxoBaseClient::PushFrame(NxoQueuedFrame frame) {
    if (frame.empty() || frame.size() > kNxoMaxSentPayloadBytes + kNxoFrameOverheadBytes ||
        queue_.size() >= kMaxQueuedFrames) {
        return false;
    }
    queue_.push_back(std::move(frame));
    return true;
}

std::optional<NxoQueuedFrame> FNxoBaseClient::PopFrame() {
    if (queue_.empty()) {
        return std::nullopt;
    }
    NxoQueuedFrame frame = std::move(queue_.front());
    queue_.pop_front();
    return frame;
}
