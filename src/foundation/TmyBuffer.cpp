#include "foundation/TmyBuffer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {
constexpr uint32_t kSmallestCapacity = 4;
}

TmyBuffer::TmyBuffer(uint32_t initialCapacity, uint32_t maxSize)
    : maxSize_(maxSize), minCapacity_(initialCapacity) {
    TmyRegisterType(this, TypeId::Buffer, "Buffer");
    Reallocate(initialCapacity);
}

TmyBuffer::~TmyBuffer() {
    std::free(data_);
}

uint32_t TmyBuffer::SetCapacity(uint32_t capacity) {
    if (maxSize_ != 0) {
        capacity = std::min(capacity, maxSize_);
    }
    Reallocate(std::max({capacity, minCapacity_, size_, kSmallestCapacity}));
    return capacity_;
}

uint32_t TmyBuffer::SetSize(uint32_t size) {
    if (maxSize_ != 0) {
        size = std::min(size, maxSize_);
    }
    while (capacity_ < size) {
        SetCapacity(capacity_ <= UINT32_MAX / 2 ? 2 * capacity_ : size);
    }
    size_ = size;
    return size_;
}

void TmyBuffer::Delete(uint32_t position, uint32_t count) {
    if (position >= size_) {
        return;
    }
    count = std::min(count, size_ - position);
    std::memmove(data_ + position, data_ + position + count, size_ - position - count);
    size_ -= count;
}

void TmyBuffer::Reallocate(uint32_t capacity) {
    if (capacity == capacity_) {
        return;
    }
    void* data = std::realloc(data_, capacity);
    if (!data) {
        throw std::bad_alloc();
    }
    data_ = static_cast<std::byte*>(data);
    capacity_ = capacity;
}
