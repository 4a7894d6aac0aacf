// A control's life, its place in the tree, its state and its timers.
#include "toolkit/TmyControl.h"

#include <algorithm>
#include <atomic>
#include <mutex>

#include "foundation/TmyApplication.h"
#include "toolkit/ModalLoop.h"
#include "toolkit/TmyHoveringMonitor.h"
#include "toolkit/TmyToolTip.h"

namespace {

constinit std::atomic<LPARAM> lastSerial = 0;

TmyString ProgramName() {
    const TmyString file = TmyApplication::GetArgument(0).FileNamePart();
    const int32_t dot = file.FindChar('.');
    return dot < 0 ? file : file.SubString(0, dot);
}

}  // namespace

TmyControl::TmyControl(TmyControl* parent, int x, int y, int width, int height)
    : serial_(++lastSerial),
      parent_(parent),
      bounds_(RectAt(x, y, width, height)),
      palette_(this, parent ? &parent->palette_ : nullptr, Sharing::Shared),
      cursor_(parent ? parent->GetCursor() : Application().ArrowCursor()) {
    TmyRegisterType(this, TypeId::Control, "Control");
    SetState(ControlState::KeyPreview, true);
    MeasureFont();
    if (parent) {
        SetTraceFlags(parent->TraceFlags());
        SetState(ControlState::ParentDisabled, !parent->IsEnabled());
        SetState(ControlState::Modern, parent->IsModern());
        parent->AddChild(this);
        TmyControl::Invalidate();
    }
}

TmyControl::~TmyControl() {
    BeginDeletion();
    TmyControl::InvalidateRect(Area());
    DeleteChildren();
    for (TmyControl* window : ownedWindows_) {
        window->parent_ = nullptr;
    }
    if (parent_) {
        std::erase(parent_->ownedWindows_, this);
        parent_->RemoveChild(this);
    }
    OnDestroy(this);
    for (const TimerId id : timers_) {
        KillTimer(nullptr, id);
    }
    Application().FreeThunk(timerThunk_);
}

void TmyControl::Delete() {
    if (!std::exchange(deleting_, true)) {
        delete this;
    }
}

void TmyControl::BeginDeletion() {
    deleting_ = true;
    if (life_) {
        LeaveHelpers();
        life_.reset();
    }
}

void TmyControl::LeaveHelpers() {
    TmyApplication& application = Application();
    if (application.HasToolTip() && application.GetToolTip()->GetHintControl() == this) {
        application.GetToolTip()->ShowHint(TmyToolTip::kNoHint);
    }
    if (application.HasHoverMonitor()) {
        application.GetHoverMonitor()->Unwatch(this);
    }
}

void TmyControl::DeleteChildren() {
    // A child may take siblings with it, so the list is read anew each time.
    while (!children_.empty()) {
        TmyControl* child = children_.front();
        TmyControl::RemoveChild(child);
        if (child->deleting_) {
            child->parent_ = nullptr;
        } else {
            child->Delete();
        }
    }
}

TmyComponent* TmyControl::GetWindowComponent() {
    return parent_ && !isTopLevel_ ? parent_->GetWindowComponent() : nullptr;
}

TmyComponent* TmyControl::NearestComponent() {
    if (window_) {
        return static_cast<TmyComponent*>(this);
    }
    return parent_ && !isTopLevel_ ? parent_->NearestComponent() : nullptr;
}

void TmyControl::AddChild(TmyControl* child) {
    if (std::ranges::count(children_, child) != 0) {
        return;
    }
    TmyControl* formerLast = children_.empty() ? nullptr : children_.back();
    {
        const std::scoped_lock lock(Application().InvalidateLock());
        children_.push_back(child);
    }
    if (formerLast) {
        formerLast->Invalidate();
        ChildAppended(formerLast);
    }
}

void TmyControl::RemoveChild(TmyControl* child) {
    // The rest of the click must not reach whatever else lies under the pointer.
    if (child && captured_ == child) {
        captured_ = this;
    }
    const std::scoped_lock lock(Application().InvalidateLock());
    std::erase(children_, child);
}

bool TmyControl::IsDescendant(const TmyControl* control) const {
    return control == this || std::ranges::any_of(children_, [=](const TmyControl* child) {
               return child->IsDescendant(control);
           });
}

TmyControl* TmyControl::FindBySerial(LPARAM serial) {
    if (serial == serial_) {
        return this;
    }
    for (TmyControl* child : children_) {
        if (TmyControl* found = child->FindBySerial(serial)) {
            return found;
        }
    }
    return nullptr;
}

void TmyControl::Enable(bool enable) {
    if (HasState(ControlState::Disabled) == enable) {
        SetEnabledState(enable);
    }
}

bool TmyControl::IsEnabled() const {
    return !HasState(ControlState::Disabled) && !HasState(ControlState::ParentDisabled);
}

void TmyControl::SetEnabledState(bool enabled) {
    const ControlRef self(this);
    SetState(ControlState::Disabled, !enabled);
    if (!enabled) {
        DropCapture();
    }
    if (self) {
        Invalidate();
        EnabledChanged();
    }
    // A window does not turn grey behind a modal dialog. But controls that were made meanwhile began as
    // disabled, and have to hear of the end.
    if (self && (enabled || !isTopLevel_)) {
        TellChildrenEnabled();
    }
}

void TmyControl::ParentEnabledChanged(bool parentEnabled) {
    if (HasState(ControlState::ParentDisabled) != parentEnabled) {
        return;
    }
    SetParentDisabled(!parentEnabled);
    if (TellChildrenEnabled()) {
        Invalidate();
        EnabledChanged();
    }
}

bool TmyControl::TellChildrenEnabled() {
    return ForEachChild([this](TmyControl& child) { child.ParentEnabledChanged(IsEnabled()); });
}

void TmyControl::Show(bool show) {
    if (HasState(ControlState::Hidden) != show) {
        return;
    }
    const ControlRef self(this);
    SetState(ControlState::Hidden, false);
    InvalidateRect(Area());
    VisibilityChanged(show);
    if (self) {
        SetState(ControlState::Hidden, !show);
        RealignParent();
    }
}

bool TmyControl::IsVisible() const {
    return parent_ && parent_->IsVisible() && !HasState(ControlState::Hidden);
}

void TmyControl::VisibilityChanged(bool visible) {
    const ControlRef self(this);
    RealignParent();
    if (self) {
        ForEachChild([=](TmyControl& child) { child.VisibilityChanged(visible); });
    }
}

void TmyControl::SetOverlay(bool overlay) {
    SetState(ControlState::Overlay, overlay);
    Invalidate();
}

void TmyControl::SetModernStyle(bool modern) {
    SetState(ControlState::Modern, modern);
    Invalidate();
    ForEachChild([=](TmyControl& child) { child.SetModernStyle(modern); });
}

void TmyControl::SetHint(const TmyString& text) {
    hintIndex_ = Application().GetToolTip()->SetHintOf(this, text);
}

TimerId TmyControl::StartTimer(uint32_t periodMs) {
    if (!timerThunk_) {
        timerThunk_ = Application().AllocThunk(TmyControlTimerProc, this);
    }
    const TimerId id = timerThunk_ ? SetTimer(nullptr, 0, periodMs, timerThunk_->As<TIMERPROC>()) : kNoTimer;
    if (id != kNoTimer) {
        timers_.push_back(id);
    }
    return id;
}

void TmyControl::StopTimer(TimerId id) {
    // The ids are shared by the whole thread, so a stale one may by now be the host's.
    if (std::erase(timers_, id) != 0) {
        KillTimer(nullptr, id);
    }
}

void CALLBACK TmyControl::TmyControlTimerProc(TmyControl* control, UINT, TimerId id, DWORD) {
    // A tick can be in the queue already when its timer is stopped.
    if (std::ranges::count(control->timers_, id) == 0) {
        return;
    }
    try {
        control->Timer(id);
    } catch (...) {
        TmyDebugPrint("Exception in a timer handler\r\n");
    }
}

void TmyControl::PostControlMessage(TmyControl* target, uint32_t code, WPARAM parameter) {
    if (TmyComponent* root = GetWindowComponent()) {
        root->PostControlMessageDirect(target, code, parameter);
    }
}

int TmyControl::MessageBox(const char* text, UINT type, const char* caption) {
    const TmyComponent* root = GetWindowComponent();
    const HWND owner = root ? root->Window() : nullptr;
    const ModalLoop loop(owner);
    return loop.HasEnded() ? IDCANCEL
                           : ::MessageBoxA(owner, text, caption ? caption : ProgramName().CStr(), type);
}
