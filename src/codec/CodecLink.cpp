#include "codec/CodecLink.h"

#include <utility>

CodecLink::CodecLink(std::unique_ptr<CodecPort> direct, std::unique_ptr<CodecPort> manager)
    : direct_(std::move(direct)), manager_(std::move(manager)) {}

bool CodecLink::Open(bool managerOnly) {
    // The port that loses is closed: it would keep a channel that another receiver could use.
    if (!managerOnly && direct_->Open()) {
        directActive_ = true;
        manager_->Close();
        return true;
    }
    directActive_ = false;
    direct_->Close();
    return manager_->Open();
}

void CodecLink::WakeDirectLink() {
    if (directActive_) {
        direct_->Wake();
    }
}
