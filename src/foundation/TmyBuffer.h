// A growable array of bytes, with optional limits.
#pragma once

#include <cstddef>
#include <cstdint>

#include "foundation/TmyObject.h"

class TmyBuffer : public TmyObject {
public:
    // The capacity never drops below initialCapacity. A maxSize of 0 means no limit.
    explicit TmyBuffer(uint32_t initialCapacity = 0, uint32_t maxSize = 0);
    ~TmyBuffer() override;

    // Both return what the limits made of the request. New bytes are not cleared.
    uint32_t SetCapacity(uint32_t capacity);
    uint32_t SetSize(uint32_t size);

    // Closes the gap. A range that runs beyond the end stops there.
    void Delete(uint32_t position, uint32_t count);

    uint32_t GetSize() const { return size_; }
    uint32_t GetMaxSize() const { return maxSize_; }
    uint32_t GetCapacity() const { return capacity_; }
    uint32_t GetFree() const { return capacity_ - size_; }

    std::byte* Data() { return data_; }
    const std::byte* Data() const { return data_; }

private:
    void Reallocate(uint32_t capacity);

    std::byte* data_ = nullptr;
    uint32_t capacity_ = 0;
    uint32_t size_ = 0;
    uint32_t maxSize_;
    uint32_t minCapacity_;
};
