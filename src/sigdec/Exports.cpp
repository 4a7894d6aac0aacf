// The entry points of sigdec.dll.
#include <windows.h>

#include <exception>

#include "codec/manager/CodecManager.h"
#include "dsp/DspLibrary.h"
#include "foundation/ModuleUnload.h"
#include "foundation/TmyApplication.h"
#include "p25/SgDecoder.h"
#include "sigdec/CodecPorts.h"

// The application object keeps the module handle, by which the library finds its folder and resources.
extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, void* processEnds) {
    if (reason == DLL_PROCESS_ATTACH) {
        DspLibraryInit();
    } else if (reason == DLL_PROCESS_DETACH && !processEnds) {
        ReleaseModuleRuntime(module);
    }
    return TRUE;
}

extern "C" __declspec(dllexport) ISgDecoder* CreateInstance() {
    try {
        return new SgDecoder(MakeDirectPort(), MakeManagerPort());
    } catch (const std::exception&) {
        return nullptr;
    }
}

// The codec manager's main function, as rundll32.exe calls it.
extern "C" __declspec(dllexport) void CALLBACK RunP25BManager(HWND, HINSTANCE, LPSTR, int) {
    try {
        RunCodecManager(Application().ModuleInstance(), OpenBoardDevices());
    } catch (const std::exception&) {
        // The clients see their pipes break, and start another manager.
    }
}
