// The real plug-in, loaded and started as a host does it.
//
// Its UI thread belongs to this object. So the caller is free to deliver blocks, and to work the windows by
// messages, even while a modal dialog is open.
#pragma once

#include <atomic>
#include <filesystem>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "api/HostInterface.h"
#include "host/Block.h"
#include "host/LongestCall.h"

class Library;

// The plug-in of the build that this program belongs to: programs are in its bin/, the plug-in in its dist/.
std::filesystem::path BuiltPluginFolder();

struct HostSetup {
    std::filesystem::path pluginFolder;
    std::string hostId = "TEST0013";  // of variant 0
    std::string serial = "00000001";
    // A block shorter than the usual one ends where readable memory ends. Its pointer fields point into it.
    std::optional<uint32_t> receiverInfoBytes{};
};

struct RecordedRequest {
    HostRequest request;
    int32_t value1 = 0;
    int32_t value2 = 0;
    std::string name{};  // with HostRequest::PluginClosed

    bool operator==(const RecordedRequest&) const = default;
};

class HostedPlugin {
public:
    // Returns when the main window is open. Throws std::runtime_error when the plug-in is missing or refuses.
    explicit HostedPlugin(HostSetup setup);
    // Closes the plug-in and unloads it. No other thread may be in a function of this object.
    ~HostedPlugin();

    HWND Window() const { return window_; }
    // The thread of the plug-in's windows and dialogs.
    DWORD UiThreadId() const { return uiThreadId_; }
    bool IsOpen() const { return open_; }
    // In host variant 1 the plug-in may decline to start with the host. It was then started a second time, as
    // its user would.
    bool DeclinedFirstStart() const { return declinedFirstStart_; }
    // All that it has asked of the host, oldest first.
    std::vector<RecordedRequest> Requests() const;

    void Notify(HostNotification code, int32_t value1 = 0, int32_t value2 = 0, void* data = nullptr);

    // Starts the plug-in once more on its UI thread, as a host does for a second receiver, and returns the
    // new window. Notifications then go to that one. Not while a dialog runs, as for Sync.
    HWND StartAgain(const std::string& serial);

    // Delivers a signal of full scale 1 at once, as audio and DDC blocks of 20 ms, and returns what the host
    // would play. For one thread at a time.
    std::vector<float> Deliver(uint32_t rateHz, std::span<const float> signal);
    // Of the notifications of audio blocks that Deliver made.
    const LongestCall& AudioNotifications() const { return audioNotifications_; }

    // Returns when the UI thread has handled all that was posted to it before, such as clicks. Not while a
    // dialog runs: its loop would drop the marker. Throws std::runtime_error when the thread does not answer.
    void Sync();

    // Tells the plug-in to close, and waits until its window has gone.
    void Close();

private:
    static int32_t __stdcall OnRequest(HWND window, HostRequest request, int32_t value1, int32_t value2,
                                       intptr_t value3);

    void RunUiThread(std::promise<void> started);
    void Start(const Library& library);
    HWND StartWindow(const ReceiverInfo& info);
    void PumpMessages();

    const HostSetup setup_;
    PluginStartFunction start_ = nullptr;
    PluginNotifyFunction notify_ = nullptr;
    PluginDoneFunction done_ = nullptr;
    bool declinedFirstStart_ = false;
    DdcStream ddc_;
    LongestCall audioNotifications_;

    std::atomic<DWORD> uiThreadId_ = 0;
    std::atomic<HWND> window_ = nullptr;
    HWND requestWindow_ = nullptr;  // of the latest request; the UI thread's
    std::atomic<bool> open_ = false;
    std::atomic<bool> unloading_ = false;
    WPARAM syncsAsked_ = 0;
    std::atomic<WPARAM> syncsDone_ = 0;

    mutable std::mutex requestsLock_;
    std::vector<RecordedRequest> requests_;

    std::jthread uiThread_;
};
