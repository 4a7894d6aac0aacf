// Blocking I/O on an overlapped handle, with a way out. When one of these returns, its request has finished
// or its cancellation has: the system no longer knows the buffer.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <span>

struct IoLimit {
    HANDLE stop = nullptr;  // an event that ends the request with ERROR_OPERATION_ABORTED
    DWORD timeoutMs = INFINITE;
};

struct IoResult {
    DWORD error = ERROR_SUCCESS;  // ERROR_TIMEOUT when the time ran out
    size_t bytes = 0;

    bool Succeeded() const { return error == ERROR_SUCCESS; }
};

// `start` issues the request and returns what the Win32 function did.
IoResult RunOverlapped(HANDLE file, IoLimit limit, const std::function<BOOL(OVERLAPPED*)>& start);

IoResult ReadOverlapped(HANDLE file, std::span<uint8_t> buffer, IoLimit limit);
IoResult WriteOverlapped(HANDLE file, std::span<const uint8_t> bytes, IoLimit limit);
