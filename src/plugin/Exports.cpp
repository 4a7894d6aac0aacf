// The entry points of the plug-in.
#include <windows.h>

#include "foundation/TmyApplication.h"

// The application object keeps the module handle, by which the library finds its folder and resources.
extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD, void*) {
    return module == Application().ModuleInstance();
}
