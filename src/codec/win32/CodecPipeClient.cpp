/*
 * Reaches the codec manager over its named pipe, launching it through rundll32 if the pipe does
 * not exist, and then runs two threads on the connection. The writer sends queued mode requests
 * and voice frames when work_ is set; the reader hands the answers to the CodecPort base. stop_
 * ends both, and stays set until StartThreads resets it.
 */
#include "codec/win32/CodecPipeClient.h"

#include <utility>

#include "codec/win32/NamedMutexLock.h"
#include "codec/win32/OverlappedIo.h"
#include "codec/win32/PipeMessage.h"

namespace {

constexpr size_t kPcmBufferCount = 24;
// The waits in Connect add up to 2 + 10 + 2000 + 1000 = 3012 ms, the 3 s that the header speaks
// of.
constexpr DWORD kLeavingPauseMs = 2;
constexpr DWORD kMutexTimeoutMs = 10;
constexpr DWORD kManagerStartTimeoutMs = 2000;
constexpr DWORD kStatusTimeoutMs = 1000;

std::string UnknownSerial() {
    return std::string(sizeof(BoardSerial), '\0');
}

bool LaunchManager(const std::string& libraryFolder) {
    // Left to itself, CreateProcess would run a rundll32.exe from the host's folder or the current one.
    char systemFolder[MAX_PATH];
    const UINT length = GetSystemDirectoryA(systemFolder, MAX_PATH);
    // If the buffer is too small, the function returns the size it needs, so a length of MAX_PATH
    // or more is a failure as well.
    if (length == 0 || length >= MAX_PATH) {
        return false;
    }
    const std::string program = std::string(systemFolder) + "\\rundll32.exe";

    // `program` decides what runs; the first word here is only its argument zero. The DLL is named
    // without a folder, so libraryFolder becomes the current directory of the new process.
    char commandLine[] = "rundll32.exe sigdec.dll,RunP25BManager";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!CreateProcessA(program.c_str(), commandLine, nullptr, nullptr, FALSE, DETACHED_PROCESS, nullptr,
                        libraryFolder.c_str(), &startup, &started)) {
        return false;
    }
    // Closing the handles does not end the manager, which lives on without this process.
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    return true;
}

}  // namespace

CodecPipeClient::CodecPipeClient(std::string libraryFolder)
    : CodecPort(kPcmBufferCount, UnknownSerial()), libraryFolder_(std::move(libraryFolder)) {}

CodecPipeClient::~CodecPipeClient() {
    Close();
}

bool CodecPipeClient::Connect() {
    Close();
    // Comes after Close, when no thread of the last connection can still deliver anything.
    BeginOpening(UnknownSerial());
    Sleep(kLeavingPauseMs);

    // Another client that is connecting right now is not waited for: the engine will try again.
    const NamedMutexLock lock(kManagerMutexName, kMutexTimeoutMs);
    if (!lock.Obtained()) {
        return false;
    }
    if (!OpenPipe() || !IsAccepted() || !StartThreads()) {
        Close();
        return false;
    }
    AcknowledgeMode();
    return true;
}

void CodecPipeClient::Close() {
    // The reader may be joining writer_ and resetting pipe_ at this moment, so it is joined before
    // either is touched. Harmless when nothing is open, and needed after a half-finished Connect.
    stop_.Set();
    if (reader_.joinable()) {
        reader_.join();
    }
    StopWriterAndClosePipe();
}

bool CodecPipeClient::OpenPipe() {
    const auto open = [] {
        return CreateFileA(kManagerPipeName, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                           FILE_FLAG_OVERLAPPED, nullptr);
    };
    HANDLE pipe = open();
    // Only a missing pipe calls for a launch. Any other error, such as a busy pipe, means that a
    // manager is there, and the attempt just fails.
    if (pipe == INVALID_HANDLE_VALUE && GetLastError() == ERROR_FILE_NOT_FOUND && StartManager()) {
        pipe = open();
    }
    pipe_ = UniqueHandle(pipe);

    // Messages are told apart by their length, so two must never arrive as one.
    DWORD mode = PIPE_READMODE_MESSAGE;
    // A client's end starts in byte mode, whatever mode the server chose for its own.
    return pipe_ && SetNamedPipeHandleState(pipe_.Get(), &mode, nullptr, nullptr);
}

bool CodecPipeClient::StartManager() const {
    if (libraryFolder_.empty()) {
        return false;
    }
    // Created before the launch, so that the manager's signal cannot be missed.
    const UniqueHandle started(CreateEventA(nullptr, FALSE, FALSE, kManagerStartedEventName));
    // The event exists already if another client is starting a manager, or if one is running,
    // since Run holds it until it returns. A second one is not launched then.
    const bool alreadyStarting = GetLastError() == ERROR_ALREADY_EXISTS;
    return started && !alreadyStarting && LaunchManager(libraryFolder_) &&
           WaitForSingleObject(started.Get(), kManagerStartTimeoutMs) == WAIT_OBJECT_0;
}

bool CodecPipeClient::IsAccepted() {
    uint8_t status[1] = {};
    // The manager answers only after it has initialised the channel, so this wait covers its write
    // to the board too.
    const IoResult read = ReadOverlapped(pipe_.Get(), status, {.timeoutMs = kStatusTimeoutMs});
    return read.Succeeded() && read.bytes == 1 && ManagerStatus{status[0]} == ManagerStatus::Accepted;
}

bool CodecPipeClient::StartThreads() {
    // Still set from the last Close; the new threads would end at once.
    stop_.Reset();
    Wake();  // for what the last connection left in the queue
    try {
        // If only the reader fails to start, the writer is already running. Connect then calls
        // Close, which stops and joins it.
        writer_ = std::thread(&CodecPipeClient::WriterThread, this);
        reader_ = std::thread(&CodecPipeClient::ReaderThread, this);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

// Failed writes are left to the reader, which meets the same broken pipe.
void CodecPipeClient::WriterThread() {
    const auto send = [this](std::span<const uint8_t> message) {
        WriteOverlapped(pipe_.Get(), message, {stop_.Get()});
    };
    const HANDLE events[] = {stop_.Get(), work_.Get()};
    // With both events set, the lower index is reported, so stop_ wins over waiting work.
    while (WaitForMultipleObjects(2, events, FALSE, INFINITE) == WAIT_OBJECT_0 + 1) {
        if (const auto mode = TakeModeRequest()) {
            send(MakePipeMessage(PipeMessageKind::Mode, *mode));
        }
        if (const auto frame = TakeVoice()) {
            send(MakePipeMessage(PipeMessageKind::Audio, *frame));
            // work_ was reset by the wait, and one turn sends one frame. Three queued frames thus
            // take four turns, the last of which finds none.
            Wake();
        }
    }
}

void CodecPipeClient::ReaderThread() {
    PipeMessage<PcmBuffer> longest;
    bool insideOverlongMessage = false;
    for (;;) {
        const IoResult read = ReadOverlapped(pipe_.Get(), longest, {stop_.Get()});
        // The message is longer than the buffer and comes in pieces. One of two and a half buffers
        // gives this error twice and then a success, which is only its tail and is dropped as
        // well.
        if (read.error == ERROR_MORE_DATA) {
            insideOverlongMessage = true;
        } else if (!read.Succeeded()) {
            break;
        } else if (!std::exchange(insideOverlongMessage, false)) {
            HandleMessage(std::span(longest).first(read.bytes));
        }
    }
    StopWriterAndClosePipe();
}

void CodecPipeClient::HandleMessage(std::span<const uint8_t> message) {
    if (PcmBuffer samples; ReadPipeMessage(message, PipeMessageKind::Audio, samples)) {
        DeliverPcm(samples);
    } else if (VocoderMode mode; ReadPipeMessage(message, PipeMessageKind::Mode, mode)) {
        // Only the arrival of the answer counts; the value in `mode` is not used.
        AcknowledgeMode();
    } else if (BoardSerial serial; ReadPipeMessage(message, PipeMessageKind::Serial, serial)) {
        SetSerial({serial.data(), serial.size()});
    }
}

void CodecPipeClient::StopWriterAndClosePipe() {
    // Has to precede the join, or the writer would wait on. The pipe goes last, as the writer uses
    // its handle until it ends.
    stop_.Set();
    if (writer_.joinable()) {
        writer_.join();
    }
    pipe_.Reset();
}
