#include "plugin/ReceiverInfoCopy.h"

#include <algorithm>
#include <cstring>

namespace {

uint32_t Address32(const void* address) {
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(address));
}

}  // namespace

ReceiverInfoCopy CopyReceiverInfo(const ReceiverInfo* source) {
    const size_t size = source ? source->sizeBytes : 0;
    void* block = source ? std::calloc(1, std::max(size, sizeof(ReceiverInfo))) : nullptr;
    if (!block) {
        return nullptr;
    }
    std::memcpy(block, source, size);
    for (const size_t offset : ReceiverInfo::kPointerOffsets) {
        uint32_t pointer = 0;
        if (offset + sizeof pointer > size) {
            break;
        }
        std::byte* field = static_cast<std::byte*>(block) + offset;
        std::memcpy(&pointer, field, sizeof pointer);
        if (pointer != 0) {
            pointer += Address32(block) - Address32(source);
            std::memcpy(field, &pointer, sizeof pointer);
        }
    }
    return ReceiverInfoCopy(static_cast<ReceiverInfo*>(block));
}

std::string ReceiverSerialOf(const ReceiverInfo* info) {
    if (!info || info->sizeBytes < sizeof(ReceiverInfo)) {
        return {};
    }
    return {info->serial, strnlen(info->serial, ReceiverInfo::kSerialLength)};
}
