// What a DLL gives back when FreeLibrary unloads it, which its statically linked runtime would otherwise keep
// for the life of the process: each start and close of the plug-in loads and unloads both DLLs.
#pragma once

#include <windows.h>

// From DllMain on DLL_PROCESS_DETACH by FreeLibrary (its third argument null), and from nowhere else.
//
// Windows tells a module of a thread's end only while the module is loaded. The host's UI thread, which
// unloads the plug-in, and the plug-in's UI thread, which unloads the decoder library, outlive the module, so
// the threads library's record of them (a duplicated thread handle and an event) would never be freed. This
// runs the module's thread-detach callbacks for the calling thread.
//
// A module that links this file also frees, as the very last thing it does, the reserve that the C++ runtime
// keeps for throwing exceptions when memory runs out (73 KiB in the 64-bit build).
void ReleaseModuleRuntime(HMODULE module) noexcept;
