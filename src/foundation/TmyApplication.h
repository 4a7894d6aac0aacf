// The one object that each deliverable builds when it loads, before any static object of other files, and
// destroys last. It reads the diagnostic switches of the process's command line:
//
//     /l    trace to the debugger, count lock waits, profile
//     /ll   the same, and also to Tarvex\<program>.log in the user's documents
#pragma once

#include <windows.h>

#include <memory>

#include "foundation/TmyCriticalSection.h"
#include "foundation/TmyThunk.h"
#include "foundation/TraceLog.h"

class TmyComponent;
class TmyHoveringMonitor;
class TmyProfiler;
class TmyToolTip;

class TmyApplication : public TmyObject {
public:
    TmyApplication();
    ~TmyApplication() override;

    // Index 0 is the path of the process's executable. Empty beyond the last token.
    static TmyString GetArgument(uint32_t index);
    static uint32_t GetArgumentCount();

    // `procedure` is a window or timer procedure that takes the control in place of the window handle.
    // Null when every slot is in use. UI thread only.
    template <class Result, class Control, class... Args>
    TmyThunk* AllocThunk(Result(CALLBACK* procedure)(Control*, Args...),
                         std::type_identity_t<Control>* control) {
        return thunks_.Allocate(reinterpret_cast<TmyThunk::Code>(procedure), control);
    }
    void FreeThunk(TmyThunk* thunk) { thunks_.Free(thunk); }
    // Null for an address that is not one of our thunks.
    void* ControlByThunk(const void* thunk) const { return thunks_.ControlOf(thunk); }
    int32_t ThunksInUse() const { return thunks_.CountInUse(); }

    // Built on first use. The toolkit defines these two, as only it knows their classes.
    TmyToolTip* GetToolTip();
    TmyHoveringMonitor* GetHoverMonitor();
    bool HasToolTip() const { return toolTip_ != nullptr; }
    bool HasHoverMonitor() const { return hoverMonitor_ != nullptr; }

    // Deletes those two. Only the UI thread can destroy their windows, and the module may be unloaded by
    // another, so the main window calls this as it goes.
    void ReleaseHelperWindows();

    // Deletes the hover monitor, the profiler (which reports) and the tooltip before their time.
    void ReleaseHelpers();

    HINSTANCE ModuleInstance() const { return module_; }
    HCURSOR ArrowCursor() const { return arrowCursor_; }
    TraceLog& Log() { return log_; }
    // Null without diagnostics.
    TmyProfiler* Profiler() const { return profiler_.get(); }
    // Held around a window's update region, so that any thread may invalidate a control.
    TmyCriticalSection& InvalidateLock() { return invalidateLock_; }

    // The toolkit keeps these two.
    TmyComponent* mainComponent = nullptr;
    TmyComponent* activeComponent = nullptr;

private:
    void ReadSwitches();
    void OpenLogFile();

    TmyCriticalSection invalidateLock_{"ComponentInvalidate"};
    TraceLog log_;
    ThunkSpace thunks_{*this};
    HINSTANCE module_;
    HCURSOR arrowCursor_;
    std::unique_ptr<TmyProfiler> profiler_;
    std::unique_ptr<TmyObject> hoverMonitor_;
    std::unique_ptr<TmyObject> toolTip_;
};

TmyApplication& Application();
