#include "netmode/NxoIoContext.h"

#include <utility>

namespace {

WSABUF Describe(std::span<uint8_t> bytes) {
    return {static_cast<ULONG>(bytes.size()), reinterpret_cast<char*>(bytes.data())};
}

}  // namespace

NxoIoContext::NxoIoContext(UniqueSocket socket) : socket_(std::move(socket)) {
    // The socket still reports to the event that watched it connect, or to the listener's.
    WSAEventSelect(socket_.Get(), nullptr, 0);
}

NxoIoContext::~NxoIoContext() {
    CancelIoEx(reinterpret_cast<HANDLE>(socket_.Get()), nullptr);
    for (Operation* operation : {&receive_, &send_}) {
        if (operation->inFlight) {
            WaitForSingleObject(operation->event.Get(), INFINITE);
        }
    }
    shutdown(socket_.Get(), SD_BOTH);
}

int NxoIoContext::StartReceive() {
    if (!receive_.event || !send_.event) {
        return WSA_NOT_ENOUGH_MEMORY;
    }
    WSABUF buffer = Describe(receiveBuffer_);
    DWORD flags = 0;
    return receive_.Started(WSARecv(socket_.Get(), &buffer, 1, nullptr, &flags, receive_.Prepare(), nullptr));
}

NxoByteView NxoIoContext::FinishReceive() {
    return NxoByteView(receiveBuffer_).first(receive_.Finish(socket_.Get()));
}

void NxoIoContext::Load(NxoBytes frame) {
    frame_ = std::move(frame);
    sendProgress_ = 0;
}

int NxoIoContext::StartSend() {
    WSABUF buffer = Describe(std::span(frame_).subspan(sendProgress_));
    return send_.Started(WSASend(socket_.Get(), &buffer, 1, nullptr, 0, send_.Prepare(), nullptr));
}

size_t NxoIoContext::FinishSend() {
    const size_t sentBytes = send_.Finish(socket_.Get());
    sendProgress_ += sentBytes;
    return sentBytes;
}

WSAOVERLAPPED* NxoIoContext::Operation::Prepare() {
    overlapped = {};
    overlapped.hEvent = event.Get();
    return &overlapped;
}

// An operation that succeeds at once sets its event like any other.
int NxoIoContext::Operation::Started(int result) {
    const int error = result == 0 ? 0 : WSAGetLastError();
    inFlight = error == 0 || error == WSA_IO_PENDING;
    return inFlight ? 0 : error;
}

size_t NxoIoContext::Operation::Finish(SOCKET socket) {
    DWORD bytes = 0;
    DWORD flags = 0;
    const bool succeeded = WSAGetOverlappedResult(socket, &overlapped, &bytes, FALSE, &flags);
    ResetEvent(event.Get());
    inFlight = false;
    return succeeded ? bytes : 0;
}
