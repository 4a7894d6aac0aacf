// The main window's life, its controls and its messages.
#include "plugin/FMainWnd.h"

#include "forms/Settings.h"
#include "plugin/FAbout.h"
#include "plugin/MainWindows.h"
#include "toolkit/TmyMsgBox.h"

namespace {

constexpr SIZE kClientSize{615, 540};
constexpr RECT kModeBarBounds = RectAt(5, 0, 605, 35);
constexpr int kDecoderPageHeight = 475;
// In the strip below the pages.
constexpr int kButtonRowY = kModeBarBounds.bottom + kDecoderPageHeight + 3;
constexpr int kPageButtonGroup = 1;

constexpr TimerId kCodecTimer = 1;
constexpr uint32_t kFirstCodecPollMs = 300;
constexpr uint32_t kCodecPollMs = 1000;
constexpr TimerId kCloseTimer = 12;

// Constructors and window procedures of main windows that have not returned yet.
int callsAtWork = 0;

// Counts a call for as long as the object lives, so the count is right on each way out, early
// returns included. WndProc uses the count to notice that it runs inside another call.
struct AtWork {
    AtWork() { ++callsAtWork; }
    ~AtWork() { --callsAtWork; }
};

}  // namespace

FMainWnd::FMainWnd(const ReceiverInfo* info, HostCallback callback)
    : TmyComponent(kProductName, WS_VISIBLE | WS_CLIPCHILDREN | WS_SYSMENU, 0, 0, 615, 540, 110, nullptr),
      receiverInfo_(CopyReceiverInfo(info)),
      settingsKey_(SettingsKeyFor(GetReceiverSerial())),
      host_(callback, Window()) {
    // A WM_CLOSE that arrives during the steps below finds the count raised and is deferred, so it
    // cannot delete a window that is still being set up.
    const AtWork atWork;
    // Has to come before CreateControls, since it also reads agcOn_, which the AGC button shows
    // from the start.
    LoadPlacement();
    StyleWindow(*this);
    CreateControls();

    decoder_.LoadDecoder();
    modeBar_.ApplyInitialMask();
    PushFilterRules();
    host_.ForceDemodMode();
    host_.ForceBandwidth();
    host_.ClearHostOption();
    host_.ReportDecoding();
    OpenCodec();
    decoderPage_.Recorder().CreateWriters();
    LinkRecorderToPeer();
    StartTimer(kCodecTimer, kFirstCodecPollMs);
}

FMainWnd::~FMainWnd() {
    // OnClose has usually removed the window already, so Remove must accept one that is no longer
    // listed.
    mainWindows.Remove(*this);
    queue_.Close();
    // Asks the system for the window's placement, so it belongs here, while the window still
    // exists.
    SavePlacement();
}

// True while a constructor or window procedure of one of the main windows is on the stack, or a
// modal loop runs.
bool FMainWnd::IsAnyAtWork() {
    return callsAtWork > 0 || ModalLoop::IsAnyRunning();
}

void FMainWnd::LoadPlacement() {
    const Settings settings(settingsKey_);
    WINDOWPLACEMENT placement{};
    const bool stored = settings.ReadBinary("WindowPlacement", &placement, sizeof placement);
    // A minimised window could not be given its size.
    placement.showCmd = SW_SHOWNORMAL;
    // With nothing stored, or a placement that Windows refuses, the window is centred on the
    // desktop. SWP_NOSIZE keeps its size, so the two zeros have no effect.
    if (!stored || !SetWindowPlacement(Window(), &placement)) {
        RECT desktop{};
        GetWindowRect(GetDesktopWindow(), &desktop);
        const POINT corner = TmyPlaceInRect(desktop, Placement::Center, kClientSize);
        SetWindowPos(Window(), HWND_NOTOPMOST, corner.x, corner.y, 0, 0, SWP_NOOWNERZORDER | SWP_NOSIZE);
    }
    agcOn_ = settings.ReadBool("UseAvc", false);
}

void FMainWnd::SavePlacement() {
    Settings settings(settingsKey_);
    WINDOWPLACEMENT placement{};
    // GetWindowPlacement needs the length filled in. It is stored with the rest, so the block that
    // LoadPlacement reads back is ready for SetWindowPlacement.
    placement.length = sizeof placement;
    if (GetWindowPlacement(Window(), &placement)) {
        settings.WriteBinary("WindowPlacement", &placement, sizeof placement);
    }
    settings.WriteInt("UseAvc", agcOn_);
}

void FMainWnd::CreateControls() {
    SetClientSize(kClientSize.cx, kClientSize.cy);
    CreateModeBar();
    decoderPage_.CreateControls(kDecoderPageHeight);
    CreateCommandButtons();
    CreatePageButtons();
    errorBox_.Reset(new TmyMsgBox(Window(), 1, "Velma APCO - Error"));
    StyleMessageBox(errorBox_.Get());
}

void FMainWnd::CreateModeBar() {
    modeBar_.CreateControls(AddPlainPanel(this, kModeBarBounds));
}

void FMainWnd::CreateCommandButtons() {
    AddButton(this, "Help", 5, kButtonRowY, [this] { ShowHelp(HelpFile::Main); });
    AddButton(this, "About", 70, kButtonRowY, [this] { OnAbout(); });
    agcButton_ = AddButton(this, "AGC", 135, kButtonRowY, [this] { OnAgc(); });
    agcButton_->SetChecked(agcOn_);
    CreateNetworkingButtons(kButtonRowY);
}

void FMainWnd::CreatePageButtons() {
    const auto add = [this](const char* caption, int x, Page page) {
        Tmy_Btn2* button = AddButton(this, caption, x, kButtonRowY, [this, page] { ShowPage(page); });
        button->SetGroup(kPageButtonGroup);
        button->SetChecked(page == Page::Decoder);
    };
    add("Decoder", kClientSize.cx - 137, Page::Decoder);
    add("Analyzer", kClientSize.cx - 72, Page::Analyzer);
}

void FMainWnd::ShowPage(Page page) {
    // The Analyzer page is made when it is first shown. Until then analyzerPage_ is empty, and
    // code that uses it must test for that.
    if (page == Page::Analyzer && !analyzerPage_) {
        analyzerPage_.emplace().CreateControls(this);
    }
    decoderPage_.ShowPage(page == Page::Decoder);
    if (analyzerPage_) {
        analyzerPage_->ShowPage(page == Page::Analyzer);
    }
}

void FMainWnd::OnAbout() {
    // A second click while the box is open does nothing. The window may be destroyed during
    // ShowModal, so no member is used after it.
    if (!about_) {
        const OwnedControl box(new FAbout(*this));
        about_ = box.Get();
        box->ShowModal(Window());
    }
}

void FMainWnd::OnAgc() {
    // The new state is the reverse of what the button shows. agcOn_ must change with it, because
    // that is the value SavePlacement stores.
    agcOn_ = !agcButton_->IsChecked();
    agcButton_->SetChecked(agcOn_);
    PushAgc();
}

void FMainWnd::ShowError(const TmyString& text) {
    // Until CreateControls has made the box, errors are dropped silently.
    if (errorBox_) {
        errorBox_->Show(text, false);
    }
}

void FMainWnd::Timer(TimerId id) {
    if (id == kCodecTimer) {
        PollCodec();
        // The first poll came after 300 ms; from here on they are 1000 ms apart.
        StartTimer(kCodecTimer, kCodecPollMs);
    } else if (id == kCloseTimer) {
        // The timer serves once. The posted WM_CLOSE goes through WndProc afresh, and is deferred
        // again if a call is still at work by then.
        StopTimer(kCloseTimer);
        Post(WM_CLOSE);
    }
}

LRESULT FMainWnd::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Must be read before atWork raises the count, or each call would look nested. The count is
    // shared by all main windows, so work in another one defers a close as well.
    const bool nested = callsAtWork > 0;
    const AtWork atWork;
    if (message == WM_CLOSE) {
        // The window's own code may be waiting further down the stack, behind a dialog or a request to the
        // host.
        if (ModalLoop::EndAllThenPost(Window(), WM_CLOSE)) {
            return 0;
        }
        if (nested) {
            DeferClose();
        } else {
            OnClose();
        }
        return 0;
    }
    // Handling a message can call the host, which may destroy the window. The base class then must
    // not be entered, and the result is 0.
    const ControlRef self(this);
    HandleOwnMessage(message, wParam);
    return self ? TmyComponent::WndProc(message, wParam, lParam) : 0;
}

// Acts on the plug-in's own messages and ignores the rest. None of them is consumed here: the base
// class's procedure still receives each one afterwards, provided the window survives.
void FMainWnd::HandleOwnMessage(UINT message, WPARAM wParam) {
    switch (message) {
    case MSG_DECODER_EVENTS:
        return DrainEvents();
    case MSG_RUN_QUEUE:
        return queue_.Drain();
    case MSG_FORCE_DEMOD_MODE:
        return host_.ForceDemodMode();
    case MSG_FORCE_BANDWIDTH:
        return host_.ForceBandwidth();
    case MSG_CLEAR_HOST_OPTION:
        return host_.ClearHostOption();
    case MSG_STARTED:
        return host_.ReportDecoding();
    case MSG_FREQUENCY_JUMP:
        return OnSignalGone();
    case MSG_CLOSE_PLUGIN:
        return OnClosePlugin();
    case MSG_NXO_CLIENT_STATE:
        return OnClientState(static_cast<NxoClientNotice>(wParam));
    case MSG_NXO_HELP:
        return ShowHelp(HelpFile::Networking);
    case MSG_NXO_SERVER_CLIENT:
        return OnServerClient(static_cast<NxoServerNotice>(wParam));
    default:
        return;
    }
}

void FMainWnd::OnClosePlugin() {
    // The editor, the About box, the logger and the recorder are told to close first, and
    // SendMessageA returns only when each has handled its message.
    decoderPage_.Filter().CloseEditor();
    if (about_) {
        SendMessageA(about_->Window(), MSG_CLOSE_ABOUT, 0, 0);
    }
    SendMessageA(decoderPage_.Logger().Window(), MSG_CLOSE_LOGGER, 0, 0);
    SendMessageA(decoderPage_.Recorder().Window(), MSG_CLOSE_RECORDER, 0, 0);
    if (!browseDialogOpen_) {
        // Posted and not sent, so that this call and the dialogs just ended can return before the
        // window closes.
        Post(WM_CLOSE);
    }
}

// A timer, since a posted message would come back at once for as long as the user drags the window.
void FMainWnd::DeferClose() {
    // Has the window leave modes such as menu or scroll bar tracking, whose inner loops would
    // otherwise keep the outer call on the stack.
    SendMessageA(Window(), WM_CANCELMODE, 0, 0);
    StartTimer(kCloseTimer, USER_TIMER_MINIMUM);
}

void FMainWnd::OnClose() {
    const ControlRef self(this);
    // A copy on the stack, because host_ goes with the window if the host destroys it during
    // ReportIdle, and ReportClosed still has to be sent.
    const HostLink host = host_;
    // Done before the host is told, so that the window is no longer listed while the host reacts.
    mainWindows.Remove(*this);
    host.ReportIdle();
    host.ReportClosed();
    // The host may have answered by destroying the window.
    if (self) {
        Delete();
    }
}
