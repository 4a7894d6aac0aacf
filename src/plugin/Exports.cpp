// The entry points of the plug-in. No exception leaves them.
#include <windows.h>

#include <algorithm>
#include <cstring>

#include "forms/HostVariant.h"
#include "forms/Messages.h"
#include "forms/Settings.h"
#include "foundation/ModuleUnload.h"
#include "foundation/TmyApplication.h"
#include "plugin/FMainWnd.h"
#include "plugin/MainWindows.h"

#define KPL_ENTRY extern "C" __declspec(dllexport)

namespace {

constexpr int32_t kCapabilities = 0x381;
constexpr int32_t kManagedCapability = 0x20;

// A managed host starts the plug-in once of its own accord.
bool firstStartPending = false;

// False for a host that the plug-in does not serve.
bool RecognizeHost(std::string_view hostId) {
    if (hostId.ends_with("0013") || hostId.ends_with("0017") || hostId.ends_with("0018")) {
        SetHostVariant(HostVariant::Direct);
        return true;
    }
    return hostId.ends_with("0015");
}

// Whether a start that the user did not ask for is to go on.
bool QueryFirstStart(const ReceiverInfo* info) {
    return NxoQueryServerAutoStart(SettingsKeyFor(ReceiverSerialOf(info)));
}

// From now on FreeLibrary leaves the module where it is.
void StayLoaded() {
    HMODULE module = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                       reinterpret_cast<const char*>(Application().ModuleInstance()), &module);
}

}  // namespace

KPL_ENTRY int32_t __stdcall kplPluginInit(int32_t, const char* hostId, char* nameBuffer,
                                          int32_t nameBufferSize) {
    if (!hostId || !RecognizeHost(hostId)) {
        Application().ReleaseHelpers();
        return 0;
    }
    if (nameBuffer && nameBufferSize > 0) {
        std::fill_n(nameBuffer, nameBufferSize, '\0');
        kPluginName.copy(nameBuffer, nameBufferSize);
    }
    if (GetHostVariant() == HostVariant::Direct) {
        return kCapabilities;
    }
    firstStartPending = true;
    return kCapabilities | kManagedCapability;
}

KPL_ENTRY intptr_t __stdcall kplPluginStart(int32_t, const ReceiverInfo* info, HostCallback callback,
                                            int32_t) try {
    if (std::exchange(firstStartPending, false) && !QueryFirstStart(info)) {
        return kStartDeclined;
    }
    // It deletes itself when it closes.
    OwnedControl window(new FMainWnd(info, callback));
    if (!window->Window()) {
        return kStartDeclined;
    }
    mainWindows.Add(*window);
    PostMessageA(window->Window(), MSG_STARTED, 0, 0);
    return reinterpret_cast<intptr_t>(window.Release());
} catch (...) {
    return kStartDeclined;
}

KPL_ENTRY void __stdcall kplPluginNotify(int32_t, HostNotification code, int32_t value1, int32_t value2,
                                         void* data) try {
    if (code == HostNotification::Close) {
        mainWindows.CloseCurrent();
    } else {
        mainWindows.WithCurrent([=](FMainWnd& window) { window.OnNotification(code, value1, value2, data); });
    }
} catch (...) {
    TmyDebugPrint("Exception in notification %x\r\n", static_cast<unsigned>(code));
}

// As a rule all is over by now. But the host need not have served the window's last messages, and it may be
// calling from inside one of our dialogs or requests, and it unloads the module next.
KPL_ENTRY void __stdcall kplPluginDone() try {
    if (!mainWindows.CloseAll()) {
        StayLoaded();
    }
} catch (...) {
    StayLoaded();
}

// The application object keeps the module handle, by which the library finds its folder and resources.
extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, void* processEnds) {
    if (reason == DLL_PROCESS_DETACH && !processEnds) {
        ReleaseModuleRuntime(module);
    }
    return module == Application().ModuleInstance();
}
