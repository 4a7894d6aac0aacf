// Counts what the calling thread takes from operator new, so that a test can show that a stretch of code
// allocates nothing. The test program's operator new and delete are replaced to keep the count.
#pragma once

#include <cstddef>

class AllocationCounter {
public:
    AllocationCounter();

    // Allocations since construction.
    size_t Count() const;

private:
    size_t start_;
};
