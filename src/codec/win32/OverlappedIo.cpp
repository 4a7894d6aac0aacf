/*
 * Turns overlapped requests into blocking calls that end on completion, on a stop event or on a
 * timeout. The read and write functions only supply the Win32 call; one shared routine starts it,
 * waits, cancels it if need be and collects the result.
 */
#include "codec/win32/OverlappedIo.h"

#include "foundation/UniqueHandle.h"

IoResult RunOverlapped(HANDLE file, IoLimit limit, const std::function<BOOL(OVERLAPPED*)>& start) {
    // Checked first, or a peer whose requests all finish at once could keep a thread from ever stopping.
    if (limit.stop && WaitForSingleObject(limit.stop, 0) == WAIT_OBJECT_0) {
        return {ERROR_OPERATION_ABORTED};
    }
    // Manual-reset, because several waits look at it: an auto-reset event would be cleared by the
    // first, and the infinite wait below would hang.
    const UniqueHandle finished(CreateEventA(nullptr, TRUE, FALSE, nullptr));
    if (!finished) {
        return {GetLastError()};
    }
    OVERLAPPED overlapped{};
    overlapped.hEvent = finished.Get();

    bool timedOut = false;
    if (!start(&overlapped)) {
        if (const DWORD error = GetLastError(); error != ERROR_IO_PENDING) {
            return {error};
        }
        // The lowest signalled index wins, so a request that finishes just as the stop event is
        // set counts as finished.
        const HANDLE events[] = {finished.Get(), limit.stop};
        const DWORD woken = WaitForMultipleObjects(limit.stop ? 2 : 1, events, FALSE, limit.timeoutMs);
        if (woken != WAIT_OBJECT_0) {
            timedOut = woken == WAIT_TIMEOUT;
            CancelIoEx(file, &overlapped);
        }
        // Even a cancelled request may use the buffer and this stack's OVERLAPPED until its event
        // is set.
        WaitForSingleObject(finished.Get(), INFINITE);
    }

    // A request that finished before the cancellation reached it counts.
    DWORD bytes = 0;
    const DWORD error = GetOverlappedResult(file, &overlapped, &bytes, TRUE) ? ERROR_SUCCESS : GetLastError();
    // An abort after a timeout becomes ERROR_TIMEOUT, while one caused by the stop event keeps its
    // own code.
    return {timedOut && error == ERROR_OPERATION_ABORTED ? ERROR_TIMEOUT : error, bytes};
}

IoResult ReadOverlapped(HANDLE file, std::span<uint8_t> buffer, IoLimit limit) {
    return RunOverlapped(file, limit, [&](OVERLAPPED* overlapped) {
        return ReadFile(file, buffer.data(), static_cast<DWORD>(buffer.size()), nullptr, overlapped);
    });
}

IoResult WriteOverlapped(HANDLE file, std::span<const uint8_t> bytes, IoLimit limit) {
    return RunOverlapped(file, limit, [&](OVERLAPPED* overlapped) {
        return WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), nullptr, overlapped);
    });
}
