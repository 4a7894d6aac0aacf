/*
 * Loads the plug-in's DLL and plays its host, with a UI thread that starts it, pumps its messages
 * and finally shuts it down. The constructor waits until that thread has a window or an error.
 * After that, notifications go straight to the plug-in on the caller's thread, while Sync and
 * StartAgain post messages to the UI thread and wait. The plug-in's own requests come back through
 * OnRequest, which records them. The flags open_ and unloading_ tie the threads together at the
 * end.
 */
#include "host/HostedPlugin.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "host/Library.h"

namespace {

// How soon a thread notices that the window has gone or that the plug-in is to be unloaded.
constexpr DWORD kPollMs = 10;

// Thread messages, which the plug-in's windows never see.
constexpr UINT kSyncMessage = WM_APP + 0x3F0;
constexpr UINT kStartAgainMessage = WM_APP + 0x3F1;  // lParam: the task
constexpr DWORD kSyncPatienceMs = 30'000;

// The callback has no argument for its host, but it may only be called on that host's UI thread.
thread_local HostedPlugin* hostOfThisThread = nullptr;

// Long enough to hold all the pointer fields, which are 0.
struct FullReceiverInfo {
    ReceiverInfo head;
    // Fills the structure up to the end of the last pointer field, whose offset is the last in the
    // list.
    uint8_t rest[ReceiverInfo::kPointerOffsets.back() + sizeof(uint32_t) - sizeof(ReceiverInfo)];
};

// A receiver description that ends at an unreadable page, so that a read beyond its stated size faults.
class GuardedReceiverInfo {
public:
    // Puts the description at the very end of the first of two pages and bars access to the
    // second. With pages of 4096 bytes, a description of 100 bytes starts at offset 3996. More
    // than one page is refused.
    explicit GuardedReceiverInfo(uint32_t sizeBytes) {
        SYSTEM_INFO system{};
        GetSystemInfo(&system);
        pageBytes_ = system.dwPageSize;
        pages_ = static_cast<std::byte*>(VirtualAlloc(nullptr, 2 * pageBytes_, MEM_COMMIT, PAGE_READWRITE));
        DWORD old = 0;
        if (!pages_ || sizeBytes > pageBytes_ ||
            !VirtualProtect(pages_ + pageBytes_, pageBytes_, PAGE_NOACCESS, &old)) {
            throw std::runtime_error("no guarded memory for the receiver description");
        }
        block_ = pages_ + pageBytes_ - sizeBytes;
        std::memcpy(block_, &sizeBytes, sizeof sizeBytes);
        // Each pointer field that fits whole within the stated size gets its own address, so it is
        // not null and points to readable memory. Fields beyond the size are left out, since
        // writing them would itself hit the barred page.
        for (const size_t offset : ReceiverInfo::kPointerOffsets) {
            if (offset + sizeof(uint32_t) <= sizeBytes) {
                const auto inside = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(block_ + offset));
                std::memcpy(block_ + offset, &inside, sizeof inside);
            }
        }
    }
    GuardedReceiverInfo(const GuardedReceiverInfo&) = delete;
    GuardedReceiverInfo& operator=(const GuardedReceiverInfo&) = delete;
    ~GuardedReceiverInfo() { VirtualFree(pages_, 0, MEM_RELEASE); }

    ReceiverInfo* Get() const { return reinterpret_cast<ReceiverInfo*>(block_); }

private:
    size_t pageBytes_ = 0;
    std::byte* pages_ = nullptr;
    std::byte* block_ = nullptr;
};

}  // namespace

std::filesystem::path BuiltPluginFolder() {
    std::wstring program(UNICODE_STRING_MAX_CHARS, L'\0');
    program.resize(GetModuleFileNameW(nullptr, program.data(), UNICODE_STRING_MAX_CHARS));
    return std::filesystem::path(program).parent_path().parent_path() / "dist";
}

// The promise carries the outcome of Start, so get() throws here whatever went wrong on the UI
// thread.
HostedPlugin::HostedPlugin(HostSetup setup) : setup_(std::move(setup)) {
    std::promise<void> started;
    std::future<void> outcome = started.get_future();
    uiThread_ = std::jthread(&HostedPlugin::RunUiThread, this, std::move(started));
    outcome.get();
}

// The window must be gone before the UI thread is told to leave its loop, since that loop is what
// pumps the messages for closing it. The jthread is joined when it is destroyed.
HostedPlugin::~HostedPlugin() {
    Close();
    unloading_ = true;
}

std::vector<RecordedRequest> HostedPlugin::Requests() const {
    const std::lock_guard lock(requestsLock_);
    return requests_;
}

void HostedPlugin::Notify(HostNotification code, int32_t value1, int32_t value2, void* data) {
    notify_(0, code, value1, value2, data);
}

// Sends the signal in pieces of 20 ms, first as I/Q and then as audio, and collects what the
// plug-in leaves in the audio blocks. At 48000 Hz, 2000 samples go as 960, 960 and 80. Only the
// audio notifications are timed.
std::vector<float> HostedPlugin::Deliver(uint32_t rateHz, std::span<const float> signal) {
    const auto deliver = [this](HostBlockType type, Block& block) {
        Notify(HostNotification::Block, static_cast<int32_t>(type), kBlockContext, block.Buffer());
    };
    std::vector<float> played;
    while (played.size() < signal.size()) {
        const auto rest = signal.subspan(played.size());
        const auto piece = rest.first(std::min(rest.size(), BlockFrames(rateHz)));
        Block ddc = ddc_.Next(rateHz, piece);
        deliver(HostBlockType::Ddc, ddc);
        Block audio = Block::FromAudio(rateHz, piece);
        audioNotifications_.Time([&] { deliver(HostBlockType::Audio, audio); });
        std::ranges::copy(audio.ToAudio(), std::back_inserter(played));
    }
    return played;
}

// Starts the plug-in once more on its UI thread. The task and the serial are lent by address,
// which works because get() does not return before the task has run. It also passes on an
// exception from the task.
HWND HostedPlugin::StartAgain(const std::string& serial) {
    std::packaged_task<HWND()> task([&] {
        FullReceiverInfo full{};
        full.head.sizeBytes = sizeof full;
        serial.copy(full.head.serial, ReceiverInfo::kSerialLength);
        return StartWindow(full.head);
    });
    std::future<HWND> window = task.get_future();
    if (!PostThreadMessageA(uiThreadId_, kStartAgainMessage, 0, reinterpret_cast<LPARAM>(&task))) {
        throw std::runtime_error("the plug-in's UI thread has gone");
    }
    return window.get();
}

// Waits until the UI thread has come to a message posted after whatever this thread posted before.
// Tickets rise, so one that has been overtaken by a later one counts as done too.
void HostedPlugin::Sync() {
    const WPARAM ticket = ++syncsAsked_;
    if (!PostThreadMessageA(uiThreadId_, kSyncMessage, ticket, 0)) {
        throw std::runtime_error("the plug-in's UI thread has gone");
    }
    const DWORD start = GetTickCount();
    while (syncsDone_ < ticket) {
        // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10
        // it is 32 ms.
        if (GetTickCount() - start > kSyncPatienceMs) {
            throw std::runtime_error("the plug-in's UI thread does not answer");
        }
        Sleep(1);
    }
}

// Waits without a limit for the UI thread to see that the window has gone, so it must not be
// called on that thread. A second call does nothing.
void HostedPlugin::Close() {
    if (open_) {
        Notify(HostNotification::Close);
    }
    while (open_) {
        Sleep(kPollMs);
    }
}

// The plug-in calls this, so it finds its host through the thread that it runs on. A call on any
// other thread ends the program, as there is no host to record it for.
int32_t __stdcall HostedPlugin::OnRequest(HWND window, HostRequest request, int32_t value1, int32_t value2,
                                          intptr_t value3) {
    HostedPlugin* host = hostOfThisThread;
    if (!host) {
        std::fputs("The plug-in made a request outside its UI thread\n", stderr);
        std::abort();
    }
    RecordedRequest recorded{request, value1, value2};
    if (request == HostRequest::PluginClosed && value3 != 0) {
        // The length comes from value2, not from a terminator.
        recorded.name.assign(reinterpret_cast<const char*>(value3), value2);
    }
    // StartWindow and Start read this to learn which window the plug-in opened.
    host->requestWindow_ = window;
    const std::lock_guard lock(host->requestsLock_);
    host->requests_.push_back(std::move(recorded));
    return 0;
}

void HostedPlugin::RunUiThread(std::promise<void> started) {
    hostOfThisThread = this;
    uiThreadId_ = GetCurrentThreadId();
    // Makes the queue, so that Sync can post to it at once.
    MSG none;
    PeekMessageA(&none, nullptr, 0, 0, PM_NOREMOVE);
    // Declared outside the try block so that the DLL stays loaded until this function ends, after
    // done_ has run.
    std::optional<Library> library;
    try {
        Start(library.emplace(setup_.pluginFolder / "Velmar_KVD-390.dll"));
    } catch (const std::exception&) {
        started.set_exception(std::current_exception());
        return;
    }
    // Set before the promise, so that a Close straight after the constructor finds the window
    // open.
    open_ = true;
    started.set_value();

    // The library outlives its window, since a notification may still be inside it.
    while (!unloading_) {
        PumpMessages();
        // Once false, this stays false. The loop goes on pumping until the destructor sets
        // unloading_.
        open_ = open_ && IsWindow(window_);
    }
    done_();
}

// Looks up all four exports before it calls any, so a DLL that lacks one fails before it is
// initialised.
void HostedPlugin::Start(const Library& library) {
    const auto init = library.Export<PluginInitFunction>("kplPluginInit");
    start_ = library.Export<PluginStartFunction>("kplPluginStart");
    notify_ = library.Export<PluginNotifyFunction>("kplPluginNotify");
    done_ = library.Export<PluginDoneFunction>("kplPluginDone");

    char name[64]{};
    if (init(0, setup_.hostId.c_str(), name, sizeof name) == 0) {
        throw std::runtime_error("the plug-in does not serve the host id \"" + setup_.hostId + '"');
    }

    FullReceiverInfo full{};
    full.head.sizeBytes = sizeof full;
    std::optional<GuardedReceiverInfo> guarded;
    ReceiverInfo* info =
        setup_.receiverInfoBytes ? guarded.emplace(*setup_.receiverInfoBytes).Get() : &full.head;
    // A description with a smaller stated size may have no room for the serial, and a guarded one
    // would fault on the write.
    if (info->sizeBytes >= sizeof(ReceiverInfo)) {
        setup_.serial.copy(info->serial, ReceiverInfo::kSerialLength);
    }
    // A plug-in that declines its first start is started a second time with the same description.
    // Otherwise the window is the one that its requests named during the first start.
    declinedFirstStart_ = start_(0, info, OnRequest, 0) == kStartDeclined;
    window_ = declinedFirstStart_ ? StartWindow(*info) : requestWindow_;
    if (!IsWindow(window_)) {
        throw std::runtime_error("the plug-in did not open its window");
    }
}

// The window makes itself known by its first requests.
HWND HostedPlugin::StartWindow(const ReceiverInfo& info) {
    // Cleared first, so that a start without any request returns null and not the window of an
    // earlier start.
    requestWindow_ = nullptr;
    start_(0, &info, OnRequest, 0);
    return requestWindow_;
}

void HostedPlugin::PumpMessages() {
    // Returns on input or after 10 ms, so the caller's loop gets to check its flags even when no
    // messages come.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, kPollMs, QS_ALLINPUT);
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        // Messages posted to the thread have no window, which tells them from a window's message
        // with the same number. Both kinds are handled here, because DispatchMessage has no window
        // to give them to.
        if (!message.hwnd && message.message == kSyncMessage) {
            syncsDone_ = message.wParam;
            continue;
        }
        if (!message.hwnd && message.message == kStartAgainMessage) {
            (*reinterpret_cast<std::packaged_task<HWND()>*>(message.lParam))();
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}
