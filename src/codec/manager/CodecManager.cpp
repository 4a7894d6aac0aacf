/*
 * Lets clients in over a named pipe, one after another, and gives each a free channel through a
 * ManagerSession with its own thread. Run alternates between AwaitClient, which also clears away
 * ended sessions and failed boards, and Admit. Boards and sessions share one auto-reset event,
 * which cuts the wait short when something has ended.
 */
#include "codec/manager/CodecManager.h"

#include <utility>

#include "codec/win32/OverlappedIo.h"

namespace {

constexpr WORD kFpgaImageResource = 100;
constexpr DWORD kPipeBufferBytes = 1024;
constexpr DWORD kPipeDefaultTimeoutMs = 60000;

// Adds one instance of the pipe, which serves a single client. The message type keeps each write
// apart from the next.
UniqueHandle CreateListener() {
    return UniqueHandle(CreateNamedPipeA(kManagerPipeName, PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED,
                                         PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE | PIPE_WAIT,
                                         PIPE_UNLIMITED_INSTANCES, kPipeBufferBytes, kPipeBufferBytes,
                                         kPipeDefaultTimeoutMs, nullptr));
}

// Empty if the resource is missing. The bytes belong to the loaded module, so the span is valid
// while `library` stays loaded, and nothing is freed.
std::span<const uint8_t> FindFpgaImage(HMODULE library) {
    const HRSRC resource = FindResource(library, MAKEINTRESOURCE(kFpgaImageResource), RT_RCDATA);
    const HGLOBAL loaded = resource ? LoadResource(library, resource) : nullptr;
    if (!loaded) {
        return {};
    }
    return {static_cast<const uint8_t*>(LockResource(loaded)), SizeofResource(library, resource)};
}

}  // namespace

CodecManager::CodecManager(BoardDevices devices, std::span<const uint8_t> fpgaImage, ManagerTimings timings)
    : timings_(timings) {
    for (auto& device : devices) {
        // A list keeps every board at a fixed address, which the sessions refer to and RemoveEnded
        // compares.
        boards_.emplace_back(std::move(device), fpgaImage, somethingEnded_);
    }
}

void CodecManager::Run() {
    // There is a listening pipe before the start is announced, and the next one before a client is answered:
    // a client that found none would give up.
    UniqueHandle listener = CreateListener();
    // If a client has launched the manager, it has already created this event and waits on it; the
    // call then opens that same event.
    const UniqueHandle started(CreateEventA(nullptr, FALSE, FALSE, kManagerStartedEventName));
    if (!started) {
        return;
    }
    SetEvent(started.Get());

    while (AwaitClient(listener)) {
        Admit(std::exchange(listener, CreateListener()));
        // With no board left, Admit has just answered NoFreeChannel, so this last client is not
        // left without a reply.
        if (boards_.empty()) {
            return;
        }
    }
}

// False when it is time to end.
bool CodecManager::AwaitClient(UniqueHandle& listener) {
    const auto connect = [&](OVERLAPPED* overlapped) { return ConnectNamedPipe(listener.Get(), overlapped); };
    int idleWaitsLeft = timings_.idleWaits;
    while (listener) {
        const IoResult result =
            RunOverlapped(listener.Get(), {somethingEnded_.Get(), timings_.idleWaitMs}, connect);
        // Comes before the result is looked at, so that a new client finds the channels of those
        // that have left, and a timeout counts only the sessions still there.
        RemoveEnded();
        switch (result.error) {
        case ERROR_SUCCESS:
        // The client connected between the creation of the pipe and the call to ConnectNamedPipe,
        // which is just as good.
        case ERROR_PIPE_CONNECTED:
            return true;
        case ERROR_OPERATION_ABORTED:
            break;
        case ERROR_TIMEOUT:
            // A wait with a session in place does not use up the count. By default 10 idle waits
            // of 1000 ms end the manager after about 10 s; without a board, the first one does.
            if (sessions_.empty() && (--idleWaitsLeft <= 0 || boards_.empty())) {
                return false;
            }
            break;
        default:  // such as a client that has come and gone
            listener = CreateListener();
        }
    }
    return false;
}

void CodecManager::Admit(UniqueHandle pipe) {
    for (CodecBoard& board : boards_) {
        CodecChannel* channel = board.TakeChannel();
        if (!channel) {
            continue;
        }
        const auto refuse = [&](ManagerStatus status) {
            board.GiveBack(*channel);
            SendStatus(pipe.Get(), status);
        };
        try {
            // If this throws, `pipe` still holds the handle, so refuse can answer on it. If it
            // succeeds, the session owns the pipe and gives the channel back itself.
            sessions_.emplace_back(pipe, board, *channel, timings_.clientSilenceMs, somethingEnded_);
        } catch (const std::bad_alloc&) {
            refuse(ManagerStatus::OutOfMemory);
        } catch (const std::system_error&) {
            refuse(ManagerStatus::BindingFailed);
        }
        // A refusal ends here too: the other boards are not tried.
        return;
    }
    SendStatus(pipe.Get(), ManagerStatus::NoFreeChannel);
}

void CodecManager::RemoveEnded() {
    sessions_.remove_if([](const ManagerSession& session) { return session.IsOver(); });
    // Each board is asked once: one that fails in between must not go before its sessions.
    boards_.remove_if([this](const CodecBoard& board) {
        if (!board.HasFailed()) {
            return false;
        }
        // A session's destructor joins its thread and gives the channel back to the board. It
        // therefore has to run inside this predicate, before the list erases the board.
        sessions_.remove_if([&](const ManagerSession& session) { return &session.Board() == &board; });
        return true;
    });
}

void RunCodecManager(HMODULE library, BoardDevices devices) {
    CodecManager(std::move(devices), FindFpgaImage(library)).Run();
}
