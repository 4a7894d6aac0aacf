// The plug-in's own copy of the host's description of the receiver. Nothing beyond the size that a
// description gives for itself is ever touched.
#pragma once

#include <cstdlib>
#include <memory>
#include <string>

#include "api/HostInterface.h"

struct FreeReceiverInfo {
    void operator()(ReceiverInfo* info) const { std::free(info); }
};
using ReceiverInfoCopy = std::unique_ptr<ReceiverInfo, FreeReceiverInfo>;

// The pointers into the block point to the same places in the copy. Null for null, and without memory.
ReceiverInfoCopy CopyReceiverInfo(const ReceiverInfo* source);

// Empty for null, and for a description too short to hold it.
std::string ReceiverSerialOf(const ReceiverInfo* info);
