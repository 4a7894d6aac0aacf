// One TCP connection with its overlapped I/O: one receive and at most one send in flight.
// It belongs to one thread, because Windows cancels the I/O of a thread that ends.
#pragma once

#include <array>

#include "netmode/Frame.h"
#include "netmode/Sockets.h"

class NxoIoContext {
public:
    explicit NxoIoContext(UniqueSocket socket);
    NxoIoContext(const NxoIoContext&) = delete;
    NxoIoContext& operator=(const NxoIoContext&) = delete;
    // Cancels what is in flight and waits until the system has let go of the buffers.
    ~NxoIoContext();

    // Each is set from the completion of its operation until the matching Finish.
    HANDLE ReceiveEvent() const { return receive_.event.Get(); }
    HANDLE SendEvent() const { return send_.event.Get(); }

    // The Start functions return 0 or a Winsock error.
    bool Receiving() const { return receive_.inFlight; }
    int StartReceive();
    // The bytes last until the next StartReceive. None: the connection is over.
    NxoByteView FinishReceive();

    bool Sending() const { return send_.inFlight; }
    // Whether all of the last frame has gone, so that the next can be loaded.
    bool Drained() const { return sendProgress_ == frame_.size(); }
    void Load(NxoBytes frame);
    // Sends what is left of the loaded frame.
    int StartSend();
    // How many bytes have gone. None: the connection is over.
    size_t FinishSend();

private:
    static constexpr size_t kReceiveBufferBytes = 16384;

    struct Operation {
        WSAOVERLAPPED* Prepare();
        int Started(int result);
        size_t Finish(SOCKET socket);

        UniqueHandle event = NxoManualResetEvent();
        WSAOVERLAPPED overlapped{};
        bool inFlight = false;
    };

    UniqueSocket socket_;
    Operation receive_;
    Operation send_;
    std::array<uint8_t, kReceiveBufferBytes> receiveBuffer_{};
    NxoBytes frame_;
    size_t sendProgress_ = 0;
};
