// A vector whose first element suits an aligned SSE load. A 32-bit heap promises only 8 bytes.
#pragma once

#include <cstddef>
#include <new>
#include <vector>

template <class T>
struct SseAllocator {
    using value_type = T;
    static constexpr std::align_val_t kAlignment{16};

    SseAllocator() = default;
    template <class Other>
    explicit SseAllocator(const SseAllocator<Other>&) {}

    T* allocate(size_t count) { return static_cast<T*>(::operator new(count * sizeof(T), kAlignment)); }
    void deallocate(T* block, size_t) { ::operator delete(block, kAlignment); }
    bool operator==(const SseAllocator&) const = default;
};

template <class T>
using AlignedVector = std::vector<T, SseAllocator<T>>;
