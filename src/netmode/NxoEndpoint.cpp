#include "netmode/NxoEndpoint.h"

#include <algorithm>
#include <mutex>
#include <system_error>

#include "foundation/TmyTime.h"
#include "netmode/Hello.h"

namespace {

bool IsSet(HANDLE event) {
    return WaitForSingleObject(event, 0) == WAIT_OBJECT_0;
}

DWORD MsUntil(std::chrono::steady_clock::time_point deadline) {
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return static_cast<DWORD>(std::max<int64_t>(left.count(), 0));
}

}  // namespace

void NxoEndpoint::Log(const std::string& text) {
    const std::scoped_lock hold(lock_);
    if (INxoObserver* observer = Observer()) {
        observer->AppendLog(text);
    }
}

void NxoEndpoint::LogSocketError(int error) {
    Log("Socket closed error :" + std::to_string(error));
}

void NxoEndpoint::StartWorker() {
    // An earlier worker is past EndWorker, and needs the lock no more.
    JoinWorker();
    // A stop may have been requested after that worker had closed its connection.
    ResetConnectionState();
    stopping_ = false;
    try {
        worker_ = std::thread(&NxoEndpoint::RunWorker, this);
    } catch (const std::system_error&) {
        EndWorker();
    }
}

void NxoEndpoint::JoinWorker() {
    if (worker_.joinable()) {
        worker_.join();
    }
}

void NxoEndpoint::RunWorker() {
    if (const WinsockSession winsock; winsock && wake_) {
        try {
            ThreadMain();
        } catch (const std::exception& error) {
            TmyDebugPrint("Networking stopped: %s", error.what());
        }
        Detach();
    }
    const std::scoped_lock hold(lock_);
    EndWorker();
}

void NxoEndpoint::Queue(NxoQueuedFrame frame) {
    if (queueOpen_ && PushFrame(std::move(frame))) {
        SetEvent(wake_.Get());
    }
}

void NxoEndpoint::SendEnd() {
    Queue(NxoBuildFrame(NxoFrameType::End, kNxoEndPayload));
    // A frame that arrived together with "End", behind it, would make the peer stay.
    queueOpen_ = false;
    if (!farewellDeadline_) {
        farewellDeadline_ = Clock::now() + kFarewellLimit;
    }
    SetEvent(wake_.Get());
}

void NxoEndpoint::RequestStop(bool sendEnd) {
    if (stopping_.exchange(true)) {
        return;
    }
    ClearQueue();
    queueOpen_ = sendEnd;
    SendEnd();
}

void NxoEndpoint::MarkStart() {
    stats_.startSeconds = static_cast<uint64_t>(TmyTime().SecondsSince2000());
}

void NxoEndpoint::LimitConnection(std::chrono::milliseconds limit) {
    limitDeadline_ = Clock::now() + limit;
}

void NxoEndpoint::Attach(UniqueSocket socket, uint16_t peerId) {
    io_ = std::make_unique<NxoIoContext>(std::move(socket));
    peerId_ = peerId;
}

void NxoEndpoint::Detach() {
    io_.reset();
    ClearPending();

    const std::scoped_lock hold(lock_);
    ResetConnectionState();
}

void NxoEndpoint::ResetConnectionState() {
    ClearQueue();
    queueOpen_ = false;
    farewellDeadline_.reset();
    limitDeadline_.reset();
    stats_ = {};
}

NxoEndpoint::Outcome NxoEndpoint::Exchange(HANDLE interruption) {
    if (const int error = StartIo(); error != 0) {
        LogSocketError(error);
        return Outcome::Failed;
    }
    const DWORD patienceMs = PatienceMs();
    if (patienceMs == 0) {
        return Outcome::Ended;
    }

    // The wait names the first event that is set. With the interruption last, a server hears that its client
    // has left before it hears that the same client is back.
    std::array<HANDLE, 4> events{wake_.Get()};
    DWORD count = 1;
    if (io_) {
        events[count++] = io_->SendEvent();
        events[count++] = io_->ReceiveEvent();
    }
    if (interruption) {
        events[count++] = interruption;
    }
    const DWORD woken = WaitForMultipleObjects(count, events.data(), FALSE, patienceMs);
    if (woken == WAIT_FAILED) {
        LogSocketError(static_cast<int>(GetLastError()));
        return Outcome::Failed;
    }
    if (interruption && woken == WAIT_OBJECT_0 + count - 1) {
        return Outcome::Interrupted;
    }
    return !io_ || (CompleteSend() && CompleteReceive()) ? Outcome::Continue : Outcome::Ended;
}

bool NxoEndpoint::WaitUnlessStopped(HANDLE event, std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    const std::array events{event, wake_.Get()};
    while (!stopping_) {
        const DWORD woken = WaitForMultipleObjects(events.size(), events.data(), FALSE, MsUntil(deadline));
        if (woken != WAIT_OBJECT_0 + 1) {
            return woken == WAIT_OBJECT_0;
        }
    }
    return false;
}

int NxoEndpoint::StartIo() {
    if (!io_) {
        return 0;
    }
    const int error = io_->Receiving() ? 0 : io_->StartReceive();
    return error != 0 || io_->Sending() ? error : SendNext();
}

int NxoEndpoint::SendNext() {
    if (io_->Drained()) {
        const std::scoped_lock hold(lock_);
        std::optional<NxoQueuedFrame> frame = PopFrame();
        if (!frame) {
            return 0;
        }
        io_->Load(std::move(*frame));
    }
    return io_->StartSend();
}

DWORD NxoEndpoint::PatienceMs() const {
    const std::scoped_lock hold(lock_);
    const bool unsent = io_ && (io_->Sending() || HasQueuedFrames());
    if (stopping_ && !unsent) {
        return 0;
    }
    const std::optional<Clock::time_point> deadline = NextDeadline();
    return deadline ? MsUntil(*deadline) : INFINITE;
}

std::optional<NxoEndpoint::Clock::time_point> NxoEndpoint::NextDeadline() const {
    if (farewellDeadline_ && limitDeadline_) {
        return std::min(*farewellDeadline_, *limitDeadline_);
    }
    return farewellDeadline_ ? farewellDeadline_ : limitDeadline_;
}

bool NxoEndpoint::CompleteSend() {
    if (!IsSet(io_->SendEvent())) {
        return true;
    }
    const size_t sentBytes = io_->FinishSend();
    const std::scoped_lock hold(lock_);
    stats_.bytesSent += sentBytes;
    return sentBytes != 0;
}

bool NxoEndpoint::CompleteReceive() {
    if (!IsSet(io_->ReceiveEvent())) {
        return true;
    }
    const NxoByteView received = io_->FinishReceive();
    if (received.empty() || !ParseReceived(received, peerId_)) {
        return false;
    }
    const std::scoped_lock hold(lock_);
    stats_.bytesReceived += received.size();
    return true;
}
